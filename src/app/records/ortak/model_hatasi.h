#pragma once
// The one error a record conversion raises: a required value is missing, or a value is of a
// kind its field cannot take. Nothing else in the records throws; the calling controller
// catches it and decides what the page shows.
#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

class ModelHatasi : public std::runtime_error {
public:
    ModelHatasi(std::string_view alan, std::string_view neden)
        : std::runtime_error(std::string(alan) + ": " + std::string(neden))
        , _alan(QString::fromUtf8(alan.data(), qsizetype(alan.size())))
        , _neden(QString::fromUtf8(neden.data(), qsizetype(neden.size())))
    {
    }

    // The wire key whose value could not be read.
    const QString &alan() const { return _alan; }
    // What was wrong with it, for diagnostics.
    const QString &neden() const { return _neden; }

private:
    QString _alan;
    QString _neden;
};
