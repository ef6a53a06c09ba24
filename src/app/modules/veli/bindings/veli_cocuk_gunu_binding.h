#pragma once
// Registers the controllers of the parent's child's-day pages: each built on first use and
// again after its page released it.
class VeliCocukGunuBinding {
public:
    VeliCocukGunuBinding() = delete;
    static void dependencies();
};
