#pragma once
// Collects what reaches the developer log while it lives (DevLog has one sink; only one
// capture at a time). The console still gets every line.
#include <QList>
#include <QString>
#include <QStringList>

class LogCapture {
public:
    struct Line {
        QString name;
        int level = 0;
        QString message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QList<Line> &lines() const { return _lines; }
    // The messages at `minLevel` or above, in order.
    QStringList messages(int minLevel = 0) const;
    void clear() { _lines.clear(); }

private:
    QList<Line> _lines;
};
