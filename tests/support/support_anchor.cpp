// The support library must hold at least one source of its own: the tests reuse its
// precompiled header, which CMake only builds for a library that compiles something.
namespace testsupport {
int anchor = 0;
}
