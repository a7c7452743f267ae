// CObject and its run-time class records: class names, the base-class chain and dynamic creation.
#pragma once

#include "win16/types.h"

class CObject;

// One record per class that declares DECLARE_DYNAMIC or DECLARE_DYNCREATE. The records are static and
// constant-initialised, so they are usable from any static constructor (the application object names its
// window's class before main runs).
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: the class is not serialised
    CObject* (*m_pfnCreateObject)(void* pMemory);  // constructs in memory of m_nObjectSize bytes; null if
        // the class has no dynamic creation
    CRuntimeClass* m_pBaseClass;

    // Allocates m_nObjectSize bytes and constructs the object in them. Null when the class has no dynamic
    // creation, the memory cannot be had, or the constructor threw a framework exception (the memory is
    // then given back). The object is released with delete.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* ConstructObject(void* pMemory);

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnCreate)                            \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), schema, \
                                                   pfnCreate, RUNTIME_CLASS(base_class_name)};                \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The object is constructed with a placement new in the memory CreateObject allocated.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                       \
    CObject* class_name::ConstructObject(void* pMemory) { return ::new (pMemory) class_name; } \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::ConstructObject)
