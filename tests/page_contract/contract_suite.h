#pragma once
// The suite that checks one share of a role's routes (a role's routes are split over several
// executables so they run side by side). Each route is a row; a row fails on a shortfall the
// checked-in table does not hold and on a row of the table for that route that no longer falls
// short, so the table only shrinks and always tells the truth.
//
// With ZANDREL_CONTRACT_RECORD set to a folder, the suite writes what it found there
// (<role>-<share>.tsv) instead of comparing: the table is those files joined and sorted.
#include <QObject>
#include <QString>

namespace PageContract {

class ContractSuite : public QObject {
    Q_OBJECT
public:
    ContractSuite(QString role, int share, int shares);

private Q_SLOTS:
    void initTestCase();
    void route_data();
    void route();
    void cleanupTestCase();

private:
    QString m_role;
    int m_share;
    int m_shares;
    int m_checked = 0;
    int m_found = 0;
    QStringList m_recorded;
};

// main() of a share: the application, then the suite.
int runShare(int argc, char **argv, const char *role, int share, int shares);

} // namespace PageContract
