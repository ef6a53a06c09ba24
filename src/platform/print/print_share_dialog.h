#pragma once
// Internal to PrintShare: the preview dialog. It stays open while the print dialog or the save
// dialog is shown over it, and says which of its buttons was pressed through chosen().
#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;
struct PrintableDocument;

class PrintShareDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Close = 0, Print = 1, Save = 2 };

    PrintShareDialog(const PrintableDocument &document, QPrinter *printer);

    QPrintPreviewWidget *preview() const { return _preview; }

Q_SIGNALS:
    void chosen(int choice);

protected:
    void reject() override;

private:
    QPrintPreviewWidget *_preview = nullptr;
};
