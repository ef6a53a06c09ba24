#pragma once
// Every route of a role from the keyboard and through the accessibility interface, opened as
// the page contract opens it (route_catalog.h, page_contract.h): after opening, the focus is
// inside the page; Tab reaches every enabled control of the first screen and comes round to
// where it started (no trap); every stop it makes is on screen and has an accessible name.
// A shortfall is a row of keyboard_shortfalls.tsv (role, route, check, control); the suite
// fails on one the table does not hold and on a row that no longer falls short. With
// ZANDREL_KEYBOARD_RECORD set to a folder it writes what it found there (<role>.tsv) instead.
#include <QObject>
#include <QString>
#include <QStringList>

namespace PageContract {

class KeyboardSuite : public QObject {
    Q_OBJECT
public:
    explicit KeyboardSuite(QString role);

private Q_SLOTS:
    void initTestCase();
    void route_data();
    void route();
    void cleanupTestCase();

private:
    QString m_role;
    int m_routes = 0;
    int m_controls = 0;
    int m_unnamed = 0;
    int m_traps = 0;
    int m_mostTabsToPage = 0;
    QStringList m_recorded;
};

int runKeyboard(int argc, char **argv, const char *role);

} // namespace PageContract
