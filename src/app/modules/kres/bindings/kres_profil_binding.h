#pragma once
// The institution profile route: the nursery home's dependencies and the profile's controller
// (kept when one is already registered, so the page and its gallery share it).
class KresProfilBinding {
public:
    static void dependencies();
};
