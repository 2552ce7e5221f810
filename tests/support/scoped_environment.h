#pragma once
// A variable of the test's own environment, set for as long as the object
// lives and then removed. Only for tests that run the program in their own
// process, one at a time.

#include <cstdlib>
#include <string>

namespace testing_support {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const std::string& name, const std::string& value) : name_(name) {
    put(name_.c_str(), value.c_str());
  }
  ~ScopedEnvironment() { remove(name_.c_str()); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
#ifdef _WIN32
  // An empty value removes the variable there.
  static void put(const char* name, const char* value) { _putenv_s(name, value); }
  static void remove(const char* name) { _putenv_s(name, ""); }
#else
  static void put(const char* name, const char* value) { setenv(name, value, 1); }
  static void remove(const char* name) { unsetenv(name); }
#endif

  std::string name_;
};

}  // namespace testing_support
