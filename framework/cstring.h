// CString: the framework's owning character string, with string-resource loading.
#pragma once

#include <string>

#include "win16/types.h"

class CString {
public:
    CString() = default;
    CString(LPCSTR psz) : m_text(psz != nullptr ? psz : "") {}  // implicit, as the classic class
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz);

    // The text stays valid until the string is next changed.
    operator LPCSTR() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
    void Empty() { m_text.clear(); }
    char GetAt(int nIndex) const { return m_text.at(static_cast<std::size_t>(nIndex)); }

    CString& operator+=(LPCSTR psz);

    // Case-sensitive and case-insensitive (the platform's upper-case table) comparison: <0, 0, >0.
    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;

    // Replaces the text with the string resource nID of the program's module. FALSE, and an empty string,
    // when the module has no such string.
    BOOL LoadString(UINT nID);

    // A writable buffer of at least nMinBufLength characters plus a terminator, holding the current text.
    // ReleaseBuffer ends the writing: with -1 the text runs to the first terminator, otherwise it is
    // nNewLength characters long. Between the two, no other member may be used.
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    std::string m_text;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator<(const CString& a, const CString& b);
