#pragma once
// The staff module's HR controllers and the module controller over them, registered once for
// the run (they outlive a visit; a change of nursery empties and reloads them).
namespace KresIkBinding {
void dependencies();
} // namespace KresIkBinding
