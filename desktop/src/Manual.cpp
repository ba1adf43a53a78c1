/*
 * Holds the program's manual as data and renders it in two forms, plain text for the terminal and
 * roff source for the manual page. describe() fills a Manual, manual() keeps it, and helpText()
 * and manPage() both walk its sections in the order they were added, each as title, intro, terms
 * and outro. The help side breaks its lines itself through wrap(), paragraph() and term(), while
 * the page side writes each text as one long line, escaped by roff(), and leaves the filling to
 * the formatter. A change of wording therefore belongs in describe() and reaches both.
 */
#include "Manual.hpp"

#include <sstream>

namespace desktop {

namespace {

// The width of the help text only; the manual page is filled by the program that shows it.
constexpr std::size_t kColumns = 79;
// Also the indent of a section's intro and outro in the help text, which lines them up with the
// terms.
constexpr std::size_t kTermIndent = 2;
// Where the text of a term starts; a longer term puts it on the next line.
constexpr std::size_t kTextColumn = 24;

// Each push_back is one section, its braces giving title, intro, terms and outro in that order.
// The texts are plain literals, so an option, key or command that changes in the program needs its
// entry changed here by hand.
Manual describe()
{
    Manual m;
    m.name = "cloudbreaker";
    // Used by manPage() alone, after the name in the NAME section; helpText() does not print it.
    m.summary = "a vertical-scrolling shoot-'em-up";
    m.synopsis = "[OPTION]...";
    // Adjacent literals join with nothing between them, so each piece but the last must end in a
    // space, or wrap() sees one word where two were meant.
    m.description =
        "Plays Cloudbreaker in a window of 480 x 800 (smaller in the same shape where the screen is smaller), "
        "or runs it headless for tests and scripted runs. Steer the fighter through six levels of enemy waves, "
        "each closed by a boss, while it fires by itself; gold buys upgrades between runs.";
    m.sections.push_back({
        "How to play",
        "The left mouse button is the finger: press the buttons of the menus, and drag anywhere in a battle to "
        "steer the plane. The keys and a gamepad play too:",
        {
            {"arrow keys, W A S D", "steer the plane in a battle, 6 points a frame while held"},
            {"Space", "drop a bomb"},
            {"T", "transform the plane (a first press fills its gauge)"},
            {"P", "pause the battle"},
            {"Escape, Backspace", "pause a battle; on the other screens go back as the screen's back key does "
                                  "(the main menu asks whether to quit, the pause overlay resumes, the results "
                                  "leave for the main menu); the title's cartoon skips a page"},
            {"arrow keys, Return", "on the other screens the arrows move a gold frame between the screen's "
                                   "choices (the level select's cards, the help pages), Return or Space presses "
                                   "the framed one"},
            {"F1", "a card of the keys and the pad's buttons over any screen"},
            {"F11, Alt+Enter", "fullscreen, or back to the window; the next start opens as it was left"},
            {"gamepad", "plugged in at any time, it plays as the keys do: the D-pad as the arrow keys, the left "
                        "stick steers in proportion to its tilt (at most as fast); in a battle A drops a bomb, B "
                        "transforms the plane, Start pauses; on the other screens A presses the choice and B goes "
                        "back; Y shows the card of the keys, Back is the phone's back key"},
        },
        "Moving the focus to another window or minimising it during a battle pauses the battle on its pause "
        "overlay, and the game saves; resume from the overlay. The mouse pointer hides while the keys or the pad "
        "steer a battle and comes back when the mouse moves. When no dialog can be shown for the exit question, a "
        "line says so and a second back-key press (or Escape) within 2 s confirms it. Closing the window saves and ends the "
        "game.",
    });
    // Both renderers leave out an empty intro or outro, so this section goes from its title
    // straight to its terms.
    m.sections.push_back({
        "Options",
        "",
        {
            {"--fullscreen", "start in fullscreen (F11 or Alt+Enter leaves it)"},
            {"--renderer gl|software", "what draws the window: gl (the default) draws many sprites in one call "
                                       "through a GLES 2 context of the window, where the machine gives one, and "
                                       "else SDL's renderer; software is SDL's software renderer, as headless "
                                       "runs and screenshots draw. Both show the same pictures and texts"},
            {"--level N", "skip the title and the menus: start level N (1 to 6) as if it had been chosen on the "
                          "level select"},
            {"--autoplay", "a pilot plays the battles through the player's inputs. In the window it flies every "
                           "battle and stops on its results; headless (with --level) it plays the level to its "
                           "results and prints one summary line (level, frames, game seconds, score, stars, gold "
                           "gained, deaths, the peak live objects, wall seconds and the real-time multiple)"},
            {"--data-dir DIR", "where saves go (default: the per-user data folder, see Files); made if missing"},
            {"--verbose", "the log's info and debug lines as well: what is loaded, the screens that come and go, "
                          "every save; without it the terminal shows only warnings and errors"},
            {"--help", "this text"},
            {"--version", "the version"},
        },
        "",
    });
    // The entries for --dump-at and --dump-to read as one sentence carried on by their dots, so
    // they must stay next to each other and in this order.
    m.sections.push_back({
        "Options for tests and scripts",
        "",
        {
            {"--headless", "no window and no sound device; a virtual clock that advances exactly 1/60 s per "
                           "frame; as fast as it can"},
            {"--script FILE", "run a scenario script (needs --headless)"},
            {"--frames N", "stop after N frames"},
            {"--dump-at N", "write the state dump after frame N ..."},
            {"--dump-to FILE", "... to FILE (JSON)"},
            {"--record FILE", "write the session, in the window or headless, as a scenario script that replays "
                              "it: cloudbreaker --headless --script FILE"},
            {"--seed N", "seed of the random numbers (headless default: 1; in the window: the time of day)"},
            {"--assets DIR", "the assets folder (default: \"assets\" beside the binary, or "
                             "../share/cloudbreaker/assets)"},
            {"--check-level FILE", "check a level file and report its problems with their lines (exit 0 clean, "
                                   "1 problems, 2 does not load)"},
        },
        "Values may also follow an '=' (--seed=7).",
    });
    // The entries for wait, tap and drag describe what the perform() overloads of HeadlessRunner
    // do frame by frame, and the default of confirm is the starting value of its m_answer. Change
    // them together.
    m.sections.push_back({
        "Scenario scripts",
        "One command a line; lines starting with # are comments. The whole script is checked before the first "
        "frame. Setup commands come first and are put in place before the launch; a recording starts with them.",
        {
            {"seed N | level N", "setup: the seed; the level to open at once"},
            {"setting KEY VALUE", "setup: a saved value to start from"},
            {"data FILE <<MARKER", "setup: the copy of level.xml or string.xml to start from, the lines up to the "
                                   "line MARKER; a script with setting or data lines runs in a data folder of its "
                                   "own unless --data-dir names one"},
            {"wait N", "run N frames"},
            {"down X Y | move X Y | up X Y", "touch at design points (480 x 800, origin bottom left)"},
            {"tap X Y", "down, one frame, up"},
            {"drag X1 Y1 X2 Y2 N", "down, then N frames each followed by an evenly spaced move (the last at the "
                                   "end point), then up"},
            {"back", "the back key"},
            {"background | foreground", "leave and return to the application"},
            {"pause", "what the window does as it loses the focus: a battle under way pauses on its overlay"},
            {"surface", "the drawing surface is made again"},
            {"screenshot FILE.png", "draw the current frame and save it"},
            {"dump FILE.json", "write the state dump"},
            {"expect PATH OP VALUE", "OP: == != < <= > >=; VALUE: a number, true, false, null, a word or a "
                                     "\"quoted text\""},
            {"log TEXT", "print TEXT"},
            {"confirm yes|no|none", "how to answer the game's exit question (default no; none: no dialog, a "
                                    "second back within 2 s confirms)"},
            {"key NAME down|up", "press or release a key: left right up down space escape return (or enter) "
                                 "backspace f1 f11, or a letter a to z"},
            {"pad NAME down|up", "press or release a gamepad button: a b x y start back up down left right"},
            {"pad stick X Y", "tilt the gamepad's left stick, X and Y from -1 to 1 (y up); 0 0 lets it go"},
            {"quit", "stop here"},
        },
        "PATH: dotted members with [i] elements (negative from the end), as in globals.current_levels[2] or "
        "audio[-1].file; len:PATH, find:CLASS[.PATH], count:CLASS.",
    });
    // Repeats by hand the names in kDesktopSettingsFile and kLockFileName, and the rules of
    // moveEarlierSaves(): the two exceptions to the move are its results Kept and InUse.
    m.sections.push_back({
        "Files",
        "",
        {
            {"~/.local/share/cloudbreaker/", "the saves (settings.xml), the game's copies of level.xml and "
                                             "string.xml, and the window's own settings (desktop.xml: "
                                             "fullscreen or not), in $XDG_DATA_HOME/cloudbreaker/ where it is "
                                             "set, unless --data-dir names another folder; a copy of a data file "
                                             "that exists is what the game plays. Saves of earlier versions, one "
                                             "folder deeper (cloudbreaker/cloudbreaker/), move up on the first "
                                             "start, unless the folder already holds saves or a copy of the game "
                                             "still runs there. One copy of the game saves in a folder at a time: "
                                             "it holds cloudbreaker.lock there, and a second copy says so and "
                                             "plays without saving"},
        },
        "",
    });
    m.sections.push_back({
        "Environment",
        "",
        {
            {"SDL_VIDEODRIVER", "the video driver SDL is to use. Without a display SDL would fall back to one "
                                "that shows nothing; the window mode then refuses to start unless that driver "
                                "(offscreen or dummy) is named here."},
        },
        "",
    });
    // For headless runs this mirrors HeadlessRunner: stopped() gives the status for signals, and
    // fail() the one for an expect, dump or screenshot that went wrong. The ended line quoted at
    // the end is written by its afterInput().
    m.sections.push_back({
        "Exit status",
        "",
        {
            {"0", "done: the script ran to its end or to quit, the frame limit was reached, the game ended, "
                  "the window closed, or SIGTERM, SIGHUP, SIGINT or SIGQUIT ended the run as closing the window "
                  "does (saved, the recording written)"},
            {"1", "an expect failed, a dump or screenshot could not be written, or the run ended before the frame "
                  "of --dump-at"},
            {"2", "a bad option or number, a script error, a missing assets folder, or no window (no display: "
                  "use --headless, or xvfb-run cloudbreaker) or renderer could be started"},
        },
        "Errors are one line on standard error; headless, a run that the game itself ended prints "
        "\"cloudbreaker: the application ended\" on standard output.",
    });
    return m;
}

// Words of text filled into lines of at most `width` characters.
std::vector<std::string> wrap(const std::string& text, std::size_t width)
{
    std::vector<std::string> lines;
    // Reading with >> splits at any whitespace, so a run of spaces becomes one and a line break
    // inside a text would be lost.
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        // The 1 is the space before the word. At a width of 10, "drop a bomb now" breaks after
        // "drop a", because 6 + 1 + 4 is 11, and "bomb now" follows. A word longer than the width
        // is not cut but gets a line to itself, and the test for an empty line keeps a blank one
        // from being pushed ahead of it.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The last line is still pending when the words run out. A text without words gives no lines
    // at all.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The indent comes off the width before wrapping, so indented lines end within the same column: an
// indent of 2 leaves 77 characters. An empty text writes nothing, not even a newline.
void paragraph(std::ostringstream& out, const std::string& text, std::size_t indent = 0)
{
    for (const std::string& line : wrap(text, kColumns - indent))
        out << std::string(indent, ' ') << line << "\n";
}

// Writes one entry in two columns, the term on the left and its text, wrapped to 79 - 24 = 55
// characters, on the right.
void term(std::ostringstream& out, const ManualTerm& entry)
{
    const std::vector<std::string> lines = wrap(entry.text, kColumns - kTextColumn);
    const std::string head = std::string(kTermIndent, ' ') + entry.term;
    std::size_t first = 0;
    // At least two spaces must separate term and text, so with the indent a term of up to 20
    // characters shares the first line. "--script FILE" makes a head of 15 and gets 9 spaces;
    // "--renderer gl|software" makes one of 24, which is too long, and stands alone. The second
    // test protects lines[0] when an entry has no text.
    if (head.size() + 2 <= kTextColumn && !lines.empty()) {
        out << head << std::string(kTextColumn - head.size(), ' ') << lines[0] << "\n";
        first = 1;
    } else {
        out << head << "\n";
    }
    // Starts at 1 when the first line already stands beside the term, so that it is not written
    // twice.
    for (std::size_t i = first; i < lines.size(); ++i)
        out << std::string(kTextColumn, ' ') << lines[i] << "\n";
}

// Text as roff shows it literally: backslashes and hyphens escaped, and no
// line that starts with a control character.
std::string roff(const std::string& text)
{
    // Built into a new string in one pass, so the backslashes added here are not escaped again.
    // "--seed N" becomes "\-\-seed N", which keeps the hyphens as typed in an option.
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // The text of --dump-to begins with dots and would be taken for a request and vanish from the
    // page; the zero-width \& in front prevents that. Looking at the first character is enough as
    // long as the texts in describe() contain no line breaks.
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string upper(std::string text)
{
    // Changes ASCII letters only, whatever the locale; all other bytes stay as they are.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

} // namespace

const Manual& manual()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Manual described = describe();
    return described;
}

std::string helpText()
{
    const Manual& m = manual();
    std::ostringstream out;
    out << "Usage: " << m.name << " " << m.synopsis << "\n";
    paragraph(out, m.description);
    for (const ManualSection& section : m.sections) {
        // The blank line goes before each title, which also sets the first section off from the
        // description.
        out << "\n" << section.title << ":\n";
        if (!section.intro.empty())
            paragraph(out, section.intro, kTermIndent);
        for (const ManualTerm& entry : section.terms)
            term(out, entry);
        if (!section.outro.empty())
            paragraph(out, section.outro, kTermIndent);
    }
    return out.str();
}

std::string manPage(const std::string& version)
{
    const Manual& m = manual();
    std::ostringstream out;
    // The fields are title, section, date, source and manual name; 6 is the section for games. The
    // date is left empty, so the page depends on nothing but the description and the version.
    out << ".TH " << upper(m.name) << " 6 \"\" \"Cloudbreaker " << roff(version) << "\" \"Games\"\n";
    // Tools such as apropos index a page by this line, which must keep the form of name, escaped
    // hyphen and summary.
    out << ".SH NAME\n" << m.name << " \\- " << roff(m.summary) << "\n";
    // The request .B makes only its own line bold; the formatter then joins the synopsis to it in
    // the normal face.
    out << ".SH SYNOPSIS\n.B " << m.name << "\n" << roff(m.synopsis) << "\n";
    out << ".SH DESCRIPTION\n" << roff(m.description) << "\n";
    for (const ManualSection& section : m.sections) {
        // Titles do not pass through roff(), so they must contain no backslashes or hyphens that
        // need escaping.
        out << ".SH " << upper(section.title) << "\n";
        // Without this test an empty intro would leave a blank line in the source, which roff
        // shows as extra space.
        if (!section.intro.empty())
            out << roff(section.intro) << "\n";
        // After .TP the next line is the hanging term and the one below it the indented text, so
        // each must stay on exactly one line.
        for (const ManualTerm& entry : section.terms)
            out << ".TP\n.B " << roff(entry.term) << "\n" << roff(entry.text) << "\n";
        // .PP returns to the normal margin; without it the outro would run on as part of the last
        // term's text.
        if (!section.outro.empty())
            out << ".PP\n" << roff(section.outro) << "\n";
    }
    return out.str();
}

} // namespace desktop
