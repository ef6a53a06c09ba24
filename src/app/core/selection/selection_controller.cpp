#include "app/core/selection/selection_controller.h"

void SelectionControllerBase::onClose()
{
    // Rows that still listen see the selection end with the controller.
    selectedId.set(std::nullopt);
}
