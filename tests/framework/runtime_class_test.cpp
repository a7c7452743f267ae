// Tests of run-time class records: names, the base chain, IsKindOf and dynamic creation.
#include "framework/runtime_class.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/exceptions.h"

namespace {

// DECLARE_DYNAMIC gives a class its record and place in the chain but no way to create it by
// record. CCircle and CSquare add that with DECLARE_DYNCREATE, which needs a constructor without
// arguments.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    CCircle() { ++constructed; }
    ~CCircle() override { ++destroyed; }
    int m_nRadius = 7;
    // The counts run on across tests, so a test compares them with a value taken just before and
    // not with a fixed number.
    static inline int constructed = 0;
    static inline int destroyed = 0;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

// Its constructor fails with a framework exception.
class CFailing : public CObject {
    DECLARE_DYNCREATE(CFailing)
public:
    CFailing() { AfxThrowResourceException(); }
};
IMPLEMENT_DYNCREATE(CFailing, CObject)

}  // namespace

TEST(RuntimeClass, RecordCarriesNameSizeSchemaAndBase) {
    const CRuntimeClass* c = RUNTIME_CLASS(CCircle);
    EXPECT_STREQ(c->m_lpszClassName, "CCircle");
    EXPECT_EQ(c->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
    // The framework uses 0xFFFF as the schema of classes that are not declared as serializable.
    EXPECT_EQ(c->m_wSchema, 0xFFFF);
    EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CShape));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
    // The null base of CObject is what ends a walk along the chain.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pfnCreateObject, nullptr);
}

TEST(RuntimeClass, IsDerivedFromFollowsTheBaseChainOnly) {
    struct Case {
        const CRuntimeClass* cls;
        const CRuntimeClass* base;
        BOOL expected;
    };
    // From CCircle the walk visits CCircle, CShape and CObject. A class counts as derived from
    // itself, but CSquare is a sibling that is not on this path, and the walk never goes downwards
    // from CShape to CCircle.
    const Case cases[] = {
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CCircle), TRUE},  {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CShape), TRUE},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CObject), TRUE},  {RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle), FALSE},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CSquare), FALSE}, {RUNTIME_CLASS(CObject), RUNTIME_CLASS(CShape), FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cls->IsDerivedFrom(c.base), c.expected)
            << c.cls->m_lpszClassName << " / " << c.base->m_lpszClassName;
    }
}

TEST(RuntimeClass, CreateObjectMakesAnObjectOfTheDynamicClass) {
    const int before = CCircle::constructed;
    // The new object is on the heap and belongs to the caller, which deletes it below.
    CObject* object = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(CCircle::constructed, before + 1);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CSquare)));
    // The cast is unchecked, so it relies on the class record having been compared above. The 7
    // shows that the member initializers ran.
    EXPECT_EQ(static_cast<CCircle*>(object)->m_nRadius, 7);
    const int destroyedBefore = CCircle::destroyed;
    // Deleting through the CObject pointer reaches the destructor of CCircle because the base
    // destructor is virtual.
    delete object;
    EXPECT_EQ(CCircle::destroyed, destroyedBefore + 1);
}

TEST(RuntimeClass, CreateObjectIsNullWithoutDynamicCreation) {
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
}

TEST(RuntimeClass, CreateObjectIsNullWhenTheConstructorThrowsAFrameworkException) {
    // The exception does not leave CreateObject, so a caller sees null both for a class that
    // cannot be created and for a constructor that failed.
    EXPECT_EQ(RUNTIME_CLASS(CFailing)->CreateObject(), nullptr);
}
