#include "KeyedPost.h"

#include "services/vault/DeviceKey.h"

KeyedPost::KeyedPost(const QString& path, platform::FormFields fields, int compressAbove) {
    QString problem;
    const QString key = DeviceKey::value(&problem);
    if (key.isEmpty()) {
        failure_.error = QStringLiteral("This device has no key for the backend: ") + problem;
        return;
    }
    fields.append({QStringLiteral("Key"), key});
    key_ = key;
    post_.emplace(platform::http().post(path, fields, compressAbove));
}

platform::HttpResult KeyedPost::await_resume() const {
    if (!post_)
        return failure_;
    platform::HttpResult r = post_->await_resume();
    if (r.text.contains(key_)) {
        r.text.replace(key_, QStringLiteral("[key]"));
        if (!r.ok)
            r.error = QStringLiteral("HTTP %1: the reply repeats the request").arg(r.status);
    }
    return r;
}

bool KeyedPost::keyRefused(const platform::HttpResult& r) {
    return !r.ok && r.status == 403 && r.text.trimmed() == QLatin1String("key mismatch");
}
