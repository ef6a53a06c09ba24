#pragma once
// The parent's child's-day pages: their controllers (each built on first use and again after its
// page released it).
class VeliCocukGunuBinding {
public:
    VeliCocukGunuBinding() = delete;
    // What the parent shell's binding and these pages' rows of its table run.
    static void kaydet();
};
