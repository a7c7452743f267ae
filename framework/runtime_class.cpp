// Run-time class records: dynamic creation and the base-class walk.
#include "framework/runtime_class.h"

#include <new>

#include "framework/exceptions.h"

// Answers type questions and creates objects by name-free lookup in static class records, each
// linked to its base class's record. CObject's record has a null base, which ends the walk.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        // Records are compared by address, so a class also counts as derived from itself.
        if (p == pBaseClass) return TRUE;
    }
    return FALSE;
}

CObject* CRuntimeClass::CreateObject() const {
    if (m_pfnCreateObject == nullptr || m_nObjectSize <= 0) return nullptr;
    // Raw storage: if the constructor throws, it can be released without running a destructor.
    void* memory = ::operator new(static_cast<std::size_t>(m_nObjectSize), std::nothrow);
    if (memory == nullptr) return nullptr;
    try {
        return m_pfnCreateObject(memory);
    } catch (CException* e) {
        ::operator delete(memory);
        e->Delete();
    } catch (const std::bad_alloc&) {
        ::operator delete(memory);
    } catch (...) {
        ::operator delete(memory);
        // Other exceptions still reach the caller, but only once the memory is given back.
        throw;
    }
    return nullptr;
}
