#pragma once
// The parent's child's-day pages: their controllers (each built on first use and again after its
// page released it) and their root pages in the parent shell.
class VeliCocukGunuBinding {
public:
    VeliCocukGunuBinding() = delete;
    // What the parent shell's binding runs.
    static void kaydet();
};
