#pragma once
// The channel between the page being shown and the shell's top bar: a page or its role home
// publishes a header, the top bar shows whatever was published last.
#include "app/core/shell/page_header.h"

#include <QObject>

#include <optional>

class ShellController : public QObject {
    Q_OBJECT
public:
    // The registered controller; created and registered for the rest of the run on first use.
    static ShellController &instance();
    // Tests start each case from a fresh controller.
    static void resetForTests();

    const std::optional<PageHeaderData> &header() const { return m_header; }

    // Both store their value after the current synchronous work (a queued call), in call
    // order, so the last publication of a turn wins.
    void setHeader(const PageHeaderData &header);
    void clearHeader();

Q_SIGNALS:
    void headerChanged();

private:
    explicit ShellController(QObject *parent);
    std::optional<PageHeaderData> m_header;
};
