// The one shape in which an operation answers "done, with this value" or "failed, and why".
// Every call that crosses from one folder into another and can fail returns a Result, so a
// caller never reads a reason from a side channel after a false, and the compiler warns when
// a result is dropped. A result dropped on purpose is written as such, with its reason:
//   IgnoreResult(port.Close(), "the job already went out; closing is tidying up");
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace tw {

// What failed (a path, a binding, a setup name; may be empty) and why, in words the user
// reads: "tinweave: WHAT: WHY" on a command line, a line of its own in a message box.
struct Failure {
  std::string what;
  std::string why;

  std::string Message() const { return what.empty() ? why : what + ": " + why; }
  bool operator==(const Failure&) const = default;
};

template <class T>
class [[nodiscard]] Result {
 public:
  static_assert(!std::is_same_v<std::decay_t<T>, Failure>,
                "a Result never holds a Failure as its value");

  Result(T value)
      : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only on an ok() result.
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // Only on a failed result.
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure)
      : failure_(std::move(failure)), ok_(false) {}  // NOLINT: implicit on purpose

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Failure& failure() const { return failure_; }

 private:
  Failure failure_;
  bool ok_ = true;
};

using Status = Result<void>;

inline Status Ok() {
  return {};
}

// A result dropped on purpose; the reason is for the reader of the code.
template <class T>
void IgnoreResult(const Result<T>& /*result*/, const char* /*why*/) {}

}  // namespace tw
