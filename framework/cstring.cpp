// CString: assignment, comparison, buffers and resource loading.
#include "framework/cstring.h"

#include <cstring>
#include <vector>

#include "framework/app.h"
#include "win16/kernel/kernel.h"

// Wraps a std::string and treats null pointers passed in as empty text. The comparison operators
// go through Compare, so they are case-sensitive and stop at the first terminator. LoadString
// fills a temporary buffer before replacing the text, whereas GetBuffer hands out the string's own
// storage until ReleaseBuffer sets the final length.
CString& CString::operator=(LPCSTR psz) {
    m_text = psz != nullptr ? psz : "";
    return *this;
}

CString& CString::operator+=(LPCSTR psz) {
    if (psz != nullptr) m_text += psz;
    return *this;
}

int CString::Compare(LPCSTR psz) const { return std::strcmp(m_text.c_str(), psz != nullptr ? psz : ""); }

int CString::CompareNoCase(LPCSTR psz) const { return lstrcmpi(m_text.c_str(), psz != nullptr ? psz : ""); }

bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

BOOL CString::LoadString(UINT nID) {
    // LoadString cuts to the buffer; a text that fills the buffer may have been cut, so grow and retry.
    std::vector<char> buffer(256);
    for (;;) {
        const int size = static_cast<int>(buffer.size());
        const int copied = ::LoadString(AfxGetResourceHandle(), nID, buffer.data(), size);
        // With 256 bytes, 254 characters are accepted but 255 lead to a retry with 512. The size
        // limit ends the loop, taking whatever was copied.
        if (copied < size - 1 || size >= 0x10000) {
            m_text.assign(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
            return copied > 0 ? TRUE : FALSE;
        }
        buffer.resize(buffer.size() * 2);
    }
}

LPSTR CString::GetBuffer(int nMinBufLength) {
    // Growing pads with zero characters, which GetLength counts until ReleaseBuffer trims them.
    if (nMinBufLength > GetLength()) m_text.resize(static_cast<std::size_t>(nMinBufLength));
    return m_text.data();
}

void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) {
        m_text.resize(std::strlen(m_text.c_str()));
    } else if (nNewLength <= GetLength()) {
        // A length beyond the current one is ignored.
        m_text.resize(static_cast<std::size_t>(nNewLength));
    }
}
