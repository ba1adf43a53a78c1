#include "engine_web/Dialog.hpp"

#include <emscripten.h>

// What EM_JS holds is JavaScript, which the C++ formatter would break.
// clang-format off
// One dialog element, made at the first question: the text and two buttons
// in a form whose method is "dialog", so that a button closes it with its
// value. No has the focus, so that a stray Enter does not say Yes.
EM_JS(int, cb_ask_yes_no, (const char* question, void* answer), {
    if (typeof HTMLDialogElement !== "function")
        return 0;
    let dialog = document.getElementById("cb-question");
    if (!dialog) {
        dialog = document.createElement("dialog");
        dialog.id = "cb-question";
        dialog.style.cssText = "font: 20px sans-serif; padding: 24px; border: 0; border-radius: 8px; text-align: center";
        const form = document.createElement("form");
        form.method = "dialog";
        const text = document.createElement("p");
        text.style.margin = "0 0 20px";
        form.appendChild(text);
        for (const label of ["Yes", "No"]) {
            const button = document.createElement("button");
            button.value = label.toLowerCase();
            button.textContent = label;
            button.style.cssText = "font: inherit; min-width: 96px; min-height: 48px; margin: 0 8px";
            form.appendChild(button);
        }
        dialog.appendChild(form);
        document.body.appendChild(dialog);
    }
    dialog.querySelector("p").textContent = UTF8ToString(question);
    dialog.returnValue = "";
    dialog.onclose = () => Module._cb_dialog_answered(answer, dialog.returnValue === "yes" ? 1 : 0);
    dialog.showModal();
    dialog.querySelector("button[value=no]").focus();
    return 1;
});
// clang-format on

namespace engine_web {

bool askYesNo(const std::string& question, std::function<void(bool yes)> answer)
{
    auto* held = new std::function<void(bool)>(std::move(answer));
    if (cb_ask_yes_no(question.c_str(), held))
        return true;
    delete held;
    return false;
}

} // namespace engine_web

extern "C" EMSCRIPTEN_KEEPALIVE void cb_dialog_answered(void* answer, int yes)
{
    auto* callback = static_cast<std::function<void(bool)>*>(answer);
    (*callback)(yes != 0);
    delete callback;
}
