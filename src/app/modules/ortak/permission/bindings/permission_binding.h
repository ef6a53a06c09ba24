#pragma once
// Binding of "/permissions": a new PermissionController, registered at once.
class PermissionBinding {
public:
    static void dependencies();
};
