#pragma once
// The channel between the page being shown and the shell's top bar: a page or its role home
// publishes a header, the top bar shows whatever was published last.
#include "app/core/shell/page_header.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <optional>

class ShellController : public Controller {
public:
    // Null until a page publishes; replaced wholesale by every publication.
    Rx<std::optional<PageHeaderData>> header;

    // The registered controller; created and registered permanently on first use.
    static ShellController &instance();

    // Both store their value after the current synchronous work (a queued call), in call
    // order, so the last publication of a turn wins.
    void setHeader(const PageHeaderData &header);
    void clearHeader();
};
