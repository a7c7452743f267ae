// LoadString: copies a string resource of the module into the caller's buffer.
#include <algorithm>
#include <cstring>

#include "win16/kernel/kernel.h"
#include "win16/kernel/resource.h"

// The program has one module, so every instance handle names it.
int LoadString(HINSTANCE, UINT idResource, LPSTR lpszBuffer, int nBufferMax) {
    if (!lpszBuffer || nBufferMax <= 0) return 0;
    const std::string_view* text = win16::FindStringResource(idResource);
    if (!text) {
        lpszBuffer[0] = '\0';
        return 0;
    }
    const std::size_t count = std::min(text->size(), static_cast<std::size_t>(nBufferMax - 1));
    std::memcpy(lpszBuffer, text->data(), count);
    lpszBuffer[count] = '\0';
    return static_cast<int>(count);
}
