// Every route of "sofor" from the keyboard and through the accessibility interface
// (page_contract/keyboard_suite.h).
#include "page_contract/keyboard_suite.h"

int main(int argc, char **argv)
{
    return PageContract::runKeyboard(argc, argv, "sofor");
}
