// The page contract over share 1 of 1 of the routes of "sofor" (page_contract/page_contract.h).
#include "page_contract/contract_suite.h"

int main(int argc, char **argv)
{
    return PageContract::runShare(argc, argv, "sofor", 1, 1);
}
