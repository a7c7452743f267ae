// One write of the line and its newline, then _exit.
#include "win16/backend/exit_with_line.h"

#include <sys/uio.h>
#include <unistd.h>

namespace win16::backend {

void ExitWithLine(std::string_view line) {
    char newline = '\n';
    iovec parts[] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
    [[maybe_unused]] auto written = writev(STDERR_FILENO, parts, 2);
    _exit(1);
}

}  // namespace win16::backend
