// Placeholder until the stand-in backend lands; prints its usage.
#include <cstdio>
int main() { std::puts("standin_backend: not built yet"); return 0; }
