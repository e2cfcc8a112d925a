// Stands in for the program's modal boxes while a test runs: collects the messages, answers the
// file dialogs from queues and lets the test act inside a shown dialog. Restores the real ones.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/platform_dialogs.h"

namespace kelvaro {

class FakeDialogs {
 public:
  FakeDialogs() : real_(Dialogs()) {
    Dialogs().message = [this](QWidget*, const QString& title, const QString& text) {
      titles << title;
      messages << text;
    };
    Dialogs().information = [this](QWidget*, const QString&, const QString& text) {
      notes << text;
    };
    Dialogs().question = [this](QWidget*, const QString&, const QString& text,
                                QMessageBox::StandardButtons buttons) {
      questions << text;
      const auto answer = answers.isEmpty() ? QMessageBox::NoButton : answers.takeFirst();
      return buttons.testFlag(answer) ? answer : QMessageBox::NoButton;
    };
    Dialogs().openFile = [this](QWidget*, const FileDialogRequest& request) {
      openRequests << request;
      return Next(openAnswers);
    };
    Dialogs().saveFile = [this](QWidget*, const FileDialogRequest& request) {
      saveRequests << request;
      return Next(saveAnswers);
    };
    Dialogs().execDialog = [this](QDialog& dialog) {
      shown << &dialog;
      return whileShown ? whileShown(dialog) : int(QDialog::Rejected);
    };
    Dialogs().report = [this](const QString& caption, const QString& text) {
      reports << QStringList{caption, text};
      if (whileReporting) whileReporting();
    };
  }
  ~FakeDialogs() { Dialogs() = real_; }
  FakeDialogs(const FakeDialogs&) = delete;
  FakeDialogs& operator=(const FakeDialogs&) = delete;

  QStringList titles;
  QStringList messages;
  QStringList notes;
  // Questions asked and the answers given in order; none left means the box was closed.
  QStringList questions;
  QList<QMessageBox::StandardButton> answers;
  QList<FileDialogRequest> openRequests;
  QList<FileDialogRequest> saveRequests;
  // Answers in order; none left means the user cancelled.
  QList<std::optional<FileChoice>> openAnswers;
  QList<std::optional<FileChoice>> saveAnswers;
  QList<QDialog*> shown;
  // What the user does while a dialog is shown; its result is the dialog's.
  std::function<int(QDialog&)> whileShown;
  // End-of-run reports as {caption, text}, and what happens while one is shown.
  QList<QStringList> reports;
  std::function<void()> whileReporting;

 private:
  static std::optional<FileChoice> Next(QList<std::optional<FileChoice>>& answers) {
    return answers.isEmpty() ? std::nullopt : answers.takeFirst();
  }
  PlatformDialogs real_;
};

}  // namespace kelvaro
