/*
 * Runs checkRoute() on one share of a role's routes as the rows of a QtTest suite. runShare()
 * creates the application and the suite; QtTest then calls initTestCase(), route_data(), route()
 * for each row and cleanupTestCase(). A row adds to the counters and either compares its
 * shortfalls with the known ones or, when recording, appends them to m_recorded for
 * cleanupTestCase() to write out.
 */
#include "page_contract/contract_suite.h"

#include "page_contract/page_contract.h"
#include "support/page_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace PageContract {

namespace {

// Deals the routes out in turn, with share counted from 1: of 7 routes in 3 shares, share 2 gets
// indexes 1 and 4. shares must be at least 1; a share outside 1..shares gets nothing.
QList<RouteCase> shareOf(const QString &role, int share, int shares)
{
    QList<RouteCase> out;
    const QList<RouteCase> all = routesOf(role);
    for (qsizetype i = 0; i < all.size(); ++i)
        if (int(i % shares) == share - 1) out.append(all.at(i));
    return out;
}

QString rowOf(const QString &role, const Shortfall &s)
{
    return role + QLatin1Char('\t') + s.row();
}

} // namespace

ContractSuite::ContractSuite(QString role, int share, int shares)
    : m_role(std::move(role)), m_share(share), m_shares(shares)
{
}

void ContractSuite::initTestCase()
{
    PageFixture::initSession();
    QVERIFY2(!routesOf(m_role).isEmpty(), qPrintable(QStringLiteral("no routes for ") + m_role));
}

void ContractSuite::route_data()
{
    QTest::addColumn<QString>("name");
    for (const RouteCase &c : shareOf(m_role, m_share, m_shares))
        QTest::newRow(qPrintable(c.name)) << c.name;
}

void ContractSuite::route()
{
    QFETCH(QString, name);
    RouteCase route;
    // Looked up again by name, so names must be unique within a role: with a duplicate, both rows
    // would check the last one.
    for (const RouteCase &c : routesOf(m_role))
        if (c.name == name) route = c;
    const RouteReport report = checkRoute(route);
    ++m_checked;
    m_found += int(report.shortfalls.size());
    const auto names = [](const QStringList &list) { return list.isEmpty() ? QStringLiteral("none") : list.join(QStringLiteral(", ")); };
    qInfo().noquote() << m_role << route.route << "reads:" << names(report.reads) << "| writes:" << names(report.writes);
    for (const Shortfall &s : report.shortfalls)
        qInfo().noquote() << "  falls short:" << s.read << "|" << s.check << "|" << s.shown;

    const QString record = qEnvironmentVariable("ZANDREL_CONTRACT_RECORD");
    if (!record.isEmpty()) {
        for (const Shortfall &s : report.shortfalls) m_recorded.append(rowOf(m_role, s));
        return;
    }
    QStringList known;
    // Only this route's rows count, since those of other routes would all look mended here.
    for (const auto &[role, s] : knownShortfalls())
        if (role == m_role && s.route == route.route) known.append(s.key());
    QStringList found;
    QStringList unexpected;
    for (const Shortfall &s : report.shortfalls) {
        found.append(s.key());
        if (!known.contains(s.key())) unexpected.append(s.row());
    }
    // With A and B known and B and C found, C is unexpected and A is mended; either one fails the
    // row.
    QStringList mended;
    for (const QString &k : known)
        if (!found.contains(k)) mended.append(k);
    const QString message = tableMismatch(unexpected, mended, knownShortfallsPath());
    QVERIFY2(message.isEmpty(), qPrintable(message));
}

void ContractSuite::cleanupTestCase()
{
    int table = 0;
    // Counts the table's rows for the whole role, so the number can exceed what this one share
    // found.
    for (const auto &[role, s] : knownShortfalls())
        if (role == m_role) ++table;
    qInfo().noquote() << QStringLiteral("%1 (share %2 of %3): %4 routes checked, %5 shortfalls; the table holds %6 for %1")
                             .arg(m_role).arg(m_share).arg(m_shares).arg(m_checked).arg(m_found).arg(table);
    const QString record = qEnvironmentVariable("ZANDREL_CONTRACT_RECORD");
    if (record.isEmpty()) return;
    QDir().mkpath(record);
    // The share is part of the name so that shares running side by side do not overwrite each
    // other's file.
    QFile out(QDir(record).filePath(QStringLiteral("%1-%2.tsv").arg(m_role).arg(m_share)));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write((m_recorded.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

int runShare(int argc, char **argv, const char *role, int share, int shares)
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    ContractSuite suite(QString::fromLatin1(role), share, shares);
    return QTest::qExec(&suite, argc, argv);
}

} // namespace PageContract
