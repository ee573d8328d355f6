#pragma once

#include "services/Http.h"

#include <coroutine>
#include <optional>

// A request for the account, awaited by a timed routine: its fields followed
// by this device's key (DeviceKey), which the backend asks for with every
// request about an account. Without a key it fails at once, as a request that
// got no answer.
class KeyedPost {
public:
    // A body past `compressAbove` bytes goes compressed (HttpRequest::compressAbove).
    KeyedPost(const QString& path, platform::FormFields fields, int compressAbove = 0);
    bool await_ready() const noexcept { return !post_; }
    void await_suspend(std::coroutine_handle<> h) { post_->await_suspend(h); }
    // The result, with the key blotted out of its texts (a page that echoes the
    // request must not carry the key into the log).
    platform::HttpResult await_resume() const;

    // The backend's refusal of this device's key for the account.
    static bool keyRefused(const platform::HttpResult& r);

private:
    std::optional<platform::HttpClient::Awaitable> post_;
    platform::HttpResult failure_;
    QString key_;
};
