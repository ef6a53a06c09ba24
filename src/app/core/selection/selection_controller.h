#pragma once
// The entry of a list that is open in its detail view. A list page registers one under a tag of
// its own and sets both fields when it opens a row; rows highlight themselves from `selectedId`.
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QString>

#include <optional>

class SelectionControllerBase : public Controller {
public:
    Rx<std::optional<QString>> selectedId;

    bool isSelected(const QString &id) const
    {
        const auto &sel = selectedId.peek();
        return sel.has_value() && *sel == id;
    }

protected:
    void onClose() override;
};

template<class T>
class SelectionController : public SelectionControllerBase {
public:
    Rx<std::optional<T>> selected;

    void select(const QString &id, const T &item)
    {
        selectedId = std::optional<QString>(id);
        selected = std::optional<T>(item);
    }

protected:
    void onClose() override
    {
        SelectionControllerBase::onClose();
        selected.set(std::nullopt);
    }
};
