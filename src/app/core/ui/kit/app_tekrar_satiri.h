#pragma once
// The design kit's row for a failed part of a page.
#include <QString>

#include <functional>

class AppText;
class QHBoxLayout;

// The error text `hata` and a "Tekrar dene" button named `erisimAdi` that runs `tekrar`.
QHBoxLayout *appTekrarSatiri(AppText *hata, const QString &erisimAdi, std::function<void()> tekrar);
