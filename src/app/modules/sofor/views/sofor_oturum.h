#pragma once
// Signing the driver out: a running trip is ended first (its last position and the close of
// its record go while the session still holds its token), then the session's logout. With
// writes still unsent the driver is asked first: the logout drops them.
class SoforOturum {
public:
    static void cikis();
};
