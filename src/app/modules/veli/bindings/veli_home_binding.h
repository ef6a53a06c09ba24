#pragma once
// Registers the parent area's controllers for "/veli/home" and the parent's other page routes,
// and the root pages of the shell's pages.
class VeliHomeBinding {
public:
    static void dependencies();
};
