// Framework exceptions and the TRY / CATCH_ALL frame, over C++ exceptions.
#pragma once

#include <new>

#include "framework/runtime_class.h"

// Exceptions are thrown as pointers, so that a handler can ask IsKindOf. The frame releases what it caught
// with Delete() when the handler ends: thrown-once heap objects are deleted, the shared static ones are not.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    void Delete();

    BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CException::CException;
};

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    using CException::CException;
};

// Both throw one static object each (no allocation: memory may be what ran out).
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();

namespace afx {
// Releases the caught exception when the CATCH_ALL block is left, however it is left.
class CaughtException {
public:
    explicit CaughtException(CException* e) : m_e(e) {}
    ~CaughtException() { m_e->Delete(); }
    CaughtException(const CaughtException&) = delete;
    CaughtException& operator=(const CaughtException&) = delete;

private:
    CException* m_e;
};
}  // namespace afx

// TRY { ... } CATCH_ALL(e) { ... } END_CATCH_ALL
// Inside the frame a std::bad_alloc (from operator new) becomes a CMemoryException, as the classic
// framework's allocator reports running out of memory; other C++ exceptions pass through.
#define TRY \
    try {   \
        try {
#define CATCH_ALL(e)                          \
    }                                         \
    catch (const std::bad_alloc&) {           \
        AfxThrowMemoryException();            \
    }                                         \
    }                                         \
    catch (CException * e) {                  \
        ::afx::CaughtException afxCaught_(e); \
        static_cast<void>(e);
#define END_CATCH_ALL }
