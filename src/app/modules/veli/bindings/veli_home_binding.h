#pragma once
// Registers the parent area's controllers for `AppRoutes::veliHome` and the parent's other page routes.
class VeliHomeBinding {
public:
    static void dependencies();
    // The shell's navigation state, when it is not registered yet.
    static void navigation();
    // The controllers of the home page (the dashboard) and of the privacy page, shared by every
    // opening and kept once made.
    static void dashboard();
    static void kvkk();
    // One controller behind the announcements, bulletins and polls pages.
    static void duyurular();
};
