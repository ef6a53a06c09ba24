// The page guide quotes real code: every code block names the file it is taken from on its
// opening fence ("```cpp src/app/..."), and must still stand in that file word for word, so
// the guide cannot drift from the code it teaches. Lines compare with their whitespace
// normalised and blank lines left out; a "// …" line marks lines left out of the quote (the
// parts around it appear in the file in that order).
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

const QString kGuide = QStringLiteral("docs/adding-a-page.md");
const QString kElided = QStringLiteral("// …");

struct Quote {
    QString file;    // empty when the fence names none
    int line = 0;    // of the opening fence in the guide
    QStringList lines;
};

QString sourceRoot()
{
    return qEnvironmentVariable("ZANDREL_SOURCE_DIR");
}

std::optional<QString> readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

QList<Quote> quotesOf(const QString &guide)
{
    static const QRegularExpression fence(QStringLiteral("^```(\\S*)(?:\\s+(\\S+))?\\s*$"));
    QList<Quote> out;
    const QStringList lines = guide.split(QLatin1Char('\n'));
    std::optional<Quote> open;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (open) {
            if (line.trimmed() == QLatin1String("```")) {
                out.append(*open);
                open.reset();
            } else {
                open->lines.append(line);
            }
            continue;
        }
        const QRegularExpressionMatch m = fence.match(line);
        if (m.hasMatch())
            open = Quote{m.captured(2), i + 1, {}};
    }
    return out;
}

QStringList significant(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        const QString n = line.simplified();
        if (!n.isEmpty())
            out.append(n);
    }
    return out;
}

// Empty when every part of `quote` (the lines between "// …" marks) stands in `file` as
// consecutive lines, the parts in order; else the first line of the first part that does not.
QString missingFrom(const QStringList &quote, const QString &file)
{
    const QStringList source = significant(file.split(QLatin1Char('\n')));
    QList<QStringList> parts{{}};
    for (const QString &line : significant(quote)) {
        if (line == kElided)
            parts.append(QStringList());
        else
            parts.last().append(line);
    }
    qsizetype from = 0;
    for (const QStringList &part : parts) {
        if (part.isEmpty())
            continue;
        qsizetype at = -1;
        for (qsizetype i = from; at < 0 && i + part.size() <= source.size(); ++i) {
            if (std::equal(part.cbegin(), part.cend(), source.cbegin() + i))
                at = i;
        }
        if (at < 0)
            return part.first();
        from = at + part.size();
    }
    return {};
}

} // namespace

class tst_GuideQuotes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quotesStandInTheirFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("quote");
        const QString root = sourceRoot();
        QVERIFY2(!root.isEmpty(), "ZANDREL_SOURCE_DIR names the source tree");
        const std::optional<QString> guide = readText(root + QLatin1Char('/') + kGuide);
        QVERIFY2(guide, qPrintable(kGuide + QStringLiteral(" is not readable")));
        const QList<Quote> quotes = quotesOf(*guide);
        QVERIFY2(!quotes.isEmpty(), "the guide quotes no code");
        for (const Quote &q : quotes)
            QTest::addRow("%s:%d %s", qPrintable(kGuide), q.line, qPrintable(q.file)) << q.file << q.lines;
    }

    void quotesStandInTheirFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, quote);
        QVERIFY2(!file.isEmpty(), "the block names no file it is taken from");
        const std::optional<QString> text = readText(sourceRoot() + QLatin1Char('/') + file);
        QVERIFY2(text, qPrintable(file + QStringLiteral(" is not readable")));
        QVERIFY2(!significant(quote).isEmpty(), "the block is empty");
        const QString missing = missingFrom(quote, *text);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no longer in the file: ") + missing));
    }

    // What the comparison takes as the same code and what it does not.
    void comparison_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("missing");
        const QString file = QStringLiteral("void f()\n{\n    int a = 1;\n\n    int b = 2;\n    g(a, b);\n}\n");
        QTest::newRow("the same lines") << file << QStringLiteral("    int a = 1;\n    int b = 2;") << QString();
        QTest::newRow("indented and spaced otherwise")
            << file << QStringLiteral("int  a = 1;\n\n\n        int b = 2;") << QString();
        QTest::newRow("lines left out") << file << QStringLiteral("void f()\n// …\n    g(a, b);") << QString();
        QTest::newRow("a word changed") << file << QStringLiteral("    int a = 1;\n    int b = 3;")
                                        << QStringLiteral("int a = 1;");
        QTest::newRow("lines apart without a mark") << file << QStringLiteral("void f()\n    g(a, b);")
                                                    << QStringLiteral("void f()");
        QTest::newRow("parts out of order") << file << QStringLiteral("    g(a, b);\n// …\nvoid f()")
                                            << QStringLiteral("void f()");
    }

    void comparison()
    {
        QFETCH(QString, file);
        QFETCH(QString, quote);
        QFETCH(QString, missing);
        QCOMPARE(missingFrom(quote.split(QLatin1Char('\n')), file), missing);
    }
};

QTEST_GUILESS_MAIN(tst_GuideQuotes)
#include "tst_guide_quotes.moc"
