#pragma once
// Bindings of the teacher's communication pages (arrival bell, meeting requests, requests to the
// management, announcements): each registers the page's controller when none is held.
class OgretmenHaberlesmeBinding {
public:
    static void kurumZili();
    static void gorusmelerim();
    static void talepler();
    static void toplanti();
    // One controller for the announcements, bulletins and polls pages.
    static void duyurular();
};
