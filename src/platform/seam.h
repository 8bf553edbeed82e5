// A seam is a place where the program hands work to the system (ends the process, writes a
// file, sounds a tone, shows a box) and a test may watch or replace that work. Every seam is
// one Seam object owned by its module and reached through one function named after it
// (endProgramSeam(), writeSeam(), toneSeam(), messageSeam()). A test installs its function for
// a scope with Seam::Scope, which puts back what was there before; the program itself never
// installs one. With nothing installed the program does what it always does.
#pragma once

#include <functional>
#include <utility>

template <typename Signature>
class Seam {
  public:
    using Function = std::function<Signature>;

    explicit operator bool() const { return static_cast<bool>(function_); }
    template <typename... Args>
    decltype(auto) operator()(Args&&... args) const {
        return function_(std::forward<Args>(args)...);
    }

    // Holds a function in the seam for its own lifetime.
    class Scope {
      public:
        Scope(Seam& seam, Function function)
            : seam_(seam), previous_(std::exchange(seam.function_, std::move(function))) {}
        ~Scope() { seam_.function_ = std::move(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Seam& seam_;
        Function previous_;
    };

  private:
    Function function_;
};
