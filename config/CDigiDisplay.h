#pragma once
// A digital readout: the readout text in large fixed-width digits of the channel's colour
// on black, as the logger's own display shows it.

#include <QColor>
#include <QString>
#include <QWidget>

namespace qv7 {

class CDigiDisplay : public QWidget {
  public:
    explicit CDigiDisplay(QWidget* parent = nullptr);
    void setColour(QColor colour);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override { return {150, 48}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = Qt::green;
    QString text_;
};

} // namespace qv7
