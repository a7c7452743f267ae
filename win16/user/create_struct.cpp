// The CREATESTRUCT of a window being created, found from its WM_NCCREATE / WM_CREATE lParam.
#include <algorithm>

#include "win16/user/user_state.h"

CREATESTRUCT* win16::CreateStructFromLParam(LPARAM lParam) {
    auto* p = static_cast<CREATESTRUCT*>(LParamToPointer(lParam));
    const auto& creating = user::State().creating;
    return std::find(creating.begin(), creating.end(), p) != creating.end() ? p : nullptr;
}
