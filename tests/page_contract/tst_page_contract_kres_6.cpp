// The page contract over share 6 of 13 of the routes of "kres" (page_contract/page_contract.h).
#include "page_contract/contract_suite.h"

int main(int argc, char **argv)
{
    return PageContract::runShare(argc, argv, "kres", 6, 13);
}
