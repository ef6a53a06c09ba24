// The page contract over share 1 of 3 of the routes of "veli" (page_contract/page_contract.h).
#include "page_contract/contract_suite.h"

int main(int argc, char **argv)
{
    return PageContract::runShare(argc, argv, "veli", 1, 3);
}
