#pragma once
// Bindings of the teacher's pages that have a controller of their own: each registers what is
// missing before the page is built, inside the teacher shell or as a global route.
class OgretmenSayfaBinding {
public:
    static void dashboard();
    static void sinifim();
    static void yoklama();
    static void akis();
    static void aktivite();
    static void iletisim();
    static void kadromuz();
    // The class choice shared by the teacher's pages: built on first use and again after it
    // was released, starting empty.
    static void sinifSecim();
};
