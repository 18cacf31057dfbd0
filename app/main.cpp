#include <cstdio>

int main() {
    std::puts("hearts");
    return 0;
}
