#pragma once
// An on/off lamp of the setup pages: the alarm and battery LEDs and the indicators of
// the current settings page.

#include <QColor>
#include <QLabel>

namespace qv7 {

class SetupIndicator : public QLabel {
    Q_OBJECT
  public:
    explicit SetupIndicator(QColor onColour, QWidget* parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return on_; }

  private:
    QColor onColour_;
    bool on_ = true; // so that the first setOn(false) paints
};

} // namespace qv7
