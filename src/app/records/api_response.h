#pragma once
// The envelope every backend answer comes back in. Failures are values of this type.
#include <QString>
#include <boost/json/value.hpp>

struct ApiResponse {
    bool success = false;
    QString message;
    boost::json::value data;   // null when the answer carried no "data"
    int statusCode = 0;        // 0 when no answer was received
    bool notModified = false;
    // The head said 2xx but the body gave no envelope to read (cut short, empty, not JSON): the
    // backend handled the request; only its word on the outcome is missing.
    bool bodyLost = false;

    // `data` when it is an object, otherwise an empty object; never absent.
    boost::json::object dataMap() const
    {
        if (const auto *o = data.if_object())
            return *o;
        return {};
    }
    bool hasData() const { return !data.is_null(); }
    // The backend's message, or `fallback` when it sent none (a toast is never empty).
    QString messageOr(const QString &fallback) const
    {
        return message.trimmed().isEmpty() ? fallback : message;
    }
};
