// What tests need of the OS beside the program, in one form for both builds: environment variables and fresh
// temporary directories (POSIX's setenv and mkdtemp have no Windows form).
#pragma once

#include <string>

namespace test_support {

// Sets or removes a variable of this process's environment, as the program under test reads it.
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);

// A new, empty directory under the temporary directory, named `prefix` and random characters; empty when it
// cannot be made.
std::string MakeTemporaryDirectory(const std::string& prefix);

}  // namespace test_support
