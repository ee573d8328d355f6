#pragma once

#include <coroutine>
#include <exception>

namespace platform {

// A timed routine: a coroutine the engine resumes on the main thread. It runs
// at once up to its first co_await, then whenever what it awaits is done (a
// wait in game time, an HTTP reply). Nobody holds on to it: the engine keeps
// the suspended ones and destroys whatever is still waiting when it shuts down.
//
//   platform::Routine MainMenu::NoteApp() {
//       ui::show(Note);
//       co_await platform::wait(4.5f);
//       ui::hide(Note);
//   }
struct Routine {
    struct promise_type {
        Routine get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
};

// Suspends the routine until `seconds` of game time have passed: it resumes on
// the first frame at or after that moment, never earlier.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }

}  // namespace platform
