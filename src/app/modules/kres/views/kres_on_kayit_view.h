#pragma once
// "Ön Kayıt Başvuruları": applications with their counts, search and status filter; per
// application the approval with a class choice, the rejection, a status change and the delete;
// a manual application form; and the one-time display of a new parent's temporary password.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <boost/json/object.hpp>

#include <memory>

class KresOnKayitController;

class KresOnKayitView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresOnKayitView(QWidget *parent = nullptr);
    KresOnKayitView(std::shared_ptr<KresOnKayitController> c, QWidget *parent = nullptr);
    ~KresOnKayitView() override;
    KresOnKayitController &controller() const { return *m_c; }

    static void ekleSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c);
    static void durumSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c, qint64 id, QString durum);
    static void redSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c, qint64 id);
    static void sinifSecSheet(QWidget *context, std::shared_ptr<KresOnKayitController> c, qint64 id);
    // The parent login dialog with the temporary password; false when nothing could be shown.
    static bool veliSifreDialog(QWidget *context, const QString &sifre);
    // "ad soyad" trimmed, "-" when empty.
    static QString adSoyad(const QString &ad, const QString &soyad);
    // First piece and the rest (or "-") of a name split at runs of white space.
    static QPair<QString, QString> adAyir(const QString &name);

private:
    std::shared_ptr<KresOnKayitController> m_c;
};
