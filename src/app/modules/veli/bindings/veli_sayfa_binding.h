#pragma once
// The parent's pages that each have a controller of their own: their rows' bindings. The
// controller lives as long as the page stays on its navigator.
class VeliSayfaBinding {
public:
    VeliSayfaBinding() = delete;
    // Pages of the child's day: its controllers too.
    static void devam();
    static void akademikTakvim();
    static void egitimPlani();
    static void olay();
    static void servis();
    static void teslim();
    static void kurumZili();
    static void saglik();
    static void odemeler();
    static void gorusmeler();
    static void kadromuz();
    static void iletisim();
    static void toplantilar();
};
