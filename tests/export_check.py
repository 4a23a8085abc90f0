#!/usr/bin/env python3
"""Checks what tavi --export wrote, with Python's own mbox and mail parsers.

Every message is parsed by the mailbox and email modules of the standard
library, its header fields are checked against the capture log it came from
(the writer, the date with the zone's offset, the subject, the numbers), the
responses of each note are checked to thread under its base note, and its
text is compared line by line with the log: the lines the reader shows are
the log's lines from the record's offset, cut at 80 columns, up to where the
reader's text ends.

Prints one line per fault and exits 1 when there is any; else prints a
summary and exits 0.
"""

import argparse
import email
import email.policy
import email.utils
import mailbox
import os
import re
import sys
import time

FFFD = "\ufffd"
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun",
          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


class LogText:
    """The lines of a log from an offset (no text runs longer than 400), each
    decoded when first looked at; the byte pattern the test put into the
    logs decodes to the text given for it."""

    def __init__(self, data, offset, bad_bytes, bad_text):
        self.raw = data[offset:offset + 400 * 400].split(b"\r\n", 400)[:400]
        self.bad_bytes = bad_bytes
        self.bad_text = bad_text
        self.decoded = {}

    def __len__(self):
        return len(self.raw)

    def __getitem__(self, k):
        if k not in self.decoded:
            pieces = self.raw[k].split(self.bad_bytes)
            self.decoded[k] = self.bad_text.join(p.decode("cp932") for p in pieces)
        return self.decoded[k]

    def byte_length(self, k):
        return len(self.raw[k])


class Checker:
    def __init__(self, args):
        self.args = args
        self.faults = []
        self.bad_bytes = bytes.fromhex(args.bad_hex)
        self.bad_text = bytes.fromhex(args.bad_text_hex).decode("utf-8")
        self.logs = {}
        self.offsets = set()
        self.quoted = 0
        self.replacements = 0
        self.file_mails = 0
        self.ids = {}

    def fault(self, where, what):
        if len(self.faults) < 60:
            self.faults.append(f"{where}: {what}")

    # The log's lines from an offset, decoded as they are looked at.
    def log_lines(self, name, offset):
        if name not in self.logs:
            with open(os.path.join(self.args.logs, name), "rb") as f:
                self.logs[name] = f.read()
        return LogText(self.logs[name], offset, self.bad_bytes, self.bad_text)

    def asc(self):
        return self.args.dialect == "KTXasc"

    def zmm(self):
        return self.args.dialect == "KTXzmm"

    # A line that ends an article or a mail's text on the reader's screen
    # (the capture's section lines that the generated bodies hold).
    def section_line(self, line):
        if self.asc():
            return line.startswith((" Note ", "NOTES>>", "メール番号", "##### "))
        return line.startswith(("Note ", "Number : ", "-- SCAN COMPLETED --",
                                "-- DISCONNECTED --", "Type [?] for help."))

    # The exported lines from `at` on must be the log's lines from `log_at`
    # on, each log line the concatenation of one or more display lines (a
    # tab that would reach column 80 is dropped at the cut, so tabs are not
    # compared), up to the log line `end` (excluded). Returns where the
    # exported lines go on.
    def match_lines(self, where, shown, at, log, log_at, end):
        while log_at < end:
            want = log[log_at].replace("\t", "")
            if at >= len(shown):
                self.fault(where, f"log line {log_at} {want!r} is not shown")
                return at
            got = shown[at].replace("\t", "")
            at += 1
            while len(got) < len(want) and at < len(shown) and want.startswith(got):
                got += shown[at].replace("\t", "")
                at += 1
            if got != want:
                self.fault(where, f"log line {log_at} {want!r} shown as {got!r}")
                return at
            log_at += 1
        return at

    def check_date(self, where, message, fields):
        year, month, day, hour, minute, second = fields
        if year < 100:
            year += 2000 if year < 80 else 1900
        parsed = email.utils.parsedate_to_datetime(message.tavi_fields.get("Date"))
        want = (year, month, day, hour, minute, second)
        got = (parsed.year, parsed.month, parsed.day, parsed.hour, parsed.minute, parsed.second)
        if got != want:
            self.fault(where, f"Date {message.tavi_fields.get('Date')} for {want}")
        t = time.mktime((year, month, day, hour, minute, second, 0, 0, -1))
        offset = time.localtime(t).tm_gmtoff
        if parsed.utcoffset().total_seconds() != offset:
            self.fault(where, f"Date {message.tavi_fields.get('Date')}: offset {offset} expected")
        self.offsets.add(offset)
        weekday = parsed.strftime("%a")
        line = f"{weekday} {MONTHS[month - 1]} {day:2d} {hour:02d}:{minute:02d}:{second:02d} {year}"
        if not message.tavi_from.endswith(" " + line):
            self.fault(where, f"From line {message.tavi_from!r}, date {line!r} expected")

    def check_writer(self, where, message, shown, limit):
        writer = None
        for line in shown[:limit]:
            m = re.search(r"(?:Author|Sender|From) ?: ?(\S+) \((.*)\)", line)
            if m:
                writer = m.groups()
                break
        if writer is None:
            self.fault(where, "no writer line in the text")
            return
        address = message.tavi_fields.get("From").addresses[0]
        got = (address.username, address.display_name)
        if got != writer or address.domain != self.args.net:
            self.fault(where, f"From {message.tavi_fields.get('From')!r}, {writer} expected")
        if not message.tavi_from.startswith(f"{writer[0]}@{self.args.net} "):
            self.fault(where, f"From line {message.tavi_from!r}")

    def common(self, where, message):
        for name in ("From", "Date", "Subject", "Message-ID"):
            if message[name] is None:
                self.fault(where, f"no {name}")
        for name, value in message.tavi_fields.items():
            if getattr(value, "defects", None):
                self.fault(where, f"{name}: {value.defects}")
        if message.defects:
            self.fault(where, f"defects {message.defects}")
        if message.get_content_type() != "text/plain" or message.get_content_charset() != "utf-8":
            self.fault(where, f"content {message.get_content_type()} {message.get_content_charset()}")
        mid = str(message.tavi_fields.get("Message-ID"))
        if mid in self.ids:
            self.fault(where, f"Message-ID {mid} also at {self.ids[mid]}")
        self.ids[mid] = where
        content = message.get_content()
        lines = content.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        shown = []
        for line in lines:
            if re.match(r">+From ", line):
                self.quoted += 1
                line = line[1:]
            elif line.startswith("From "):
                self.fault(where, f"unquoted line {line!r}")
            shown.append(line)
        # The bad bytes' line may be cut in two at column 80: the pieces of
        # a long line are compared joined.
        joined = "".join(shown)
        self.replacements += joined.count(FFFD)
        if FFFD in joined.replace(self.bad_text, ""):
            self.fault(where, "U+FFFD outside the bad bytes")
        log = self.log_lines(str(message.tavi_fields.get("X-Tavi-Log")), int(message.tavi_fields.get("X-Tavi-Offset")))
        return shown, log

    def article(self, board, message):
        where = f"{board}:{message.tavi_fields.get('X-Tavi-Note')}.{message.tavi_fields.get('X-Tavi-Response')}"
        shown, log = self.common(where, message)
        note, response = int(message.tavi_fields.get("X-Tavi-Note")), int(message.tavi_fields.get("X-Tavi-Response"))
        if str(message.tavi_fields.get("X-Tavi-Board")) != board:
            self.fault(where, f"X-Tavi-Board {message.tavi_fields.get('X-Tavi-Board')}")
        net = self.args.net
        if str(message.tavi_fields.get("Message-ID")) != f"<{net}.{board}.{note}.{response}@tavi>":
            self.fault(where, f"Message-ID {message.tavi_fields.get('Message-ID')}")
        root = f"<{net}.{board}.{note}.0@tavi>"
        if response == 0:
            if "In-Reply-To" in message.tavi_fields or "References" in message.tavi_fields:
                self.fault(where, "a base note answers something")
        elif str(message.tavi_fields.get("In-Reply-To")) != root or str(message.tavi_fields.get("References")) != root:
            self.fault(where, f"threaded under {message.tavi_fields.get('In-Reply-To')} / {message.tavi_fields.get('References')}")
        # The note header and the kind line the reader rewrites.
        head = (" Note " if self.asc() else "Note ") + f"{note}({board})"
        if not shown or shown[0] != head or log[0] != head:
            self.fault(where, f"first line {shown[:1]} / {log[:1]}")
            return
        kind = shown[1] if len(shown) > 1 else ""
        if response == 0:
            ok = re.match(r"\[ BASENOTE (with +\d+Res \]|\])", kind)
        else:
            ok = re.match(rf"\[ RESPONSE: *{response} of +\d+ \]", kind)
        if not ok:
            self.fault(where, f"kind line {kind!r}")
        for mark in ("** Closed **", "** Authorize write only **", "** Important **"):
            if mark in log[1]:
                if not kind.endswith(" " + mark):
                    self.fault(where, f"kind line {kind!r} without {mark}")
                break
        # The header: up to the line that names the writer, and for a
        # response with "Lines" headers the "Response-To" line.
        i = 2
        while i < len(shown) and not (shown[i].startswith("Lines" if self.zmm() else "Bytes")
                                      or "Date" in shown[i] or "Author" in shown[i]):
            i += 1
        if self.zmm() and response != 0:
            while i < len(shown) and not shown[i].startswith("Response-To"):
                i += 1
        header_end = i + 1
        at = self.match_lines(where, shown, 2, log, 2, header_end)
        log_at = header_end
        if self.asc():
            if at >= len(shown) or shown[at] != "":
                self.fault(where, "no empty line after the header")
            at += 1
        # The body: "Bytes: N" counts its bytes, "Lines: N" its lines.
        size_line = next((k for k in range(2, 12) if log[k].startswith(("Bytes:", "Lines:"))), None)
        if size_line is None:
            self.fault(where, "no Bytes or Lines line in the log")
            return
        size = int(re.match(r"(?:Bytes|Lines): (\d+)", log[size_line]).group(1))
        body = size_line + 1
        if self.zmm() and response != 0:
            body += 1
        if not self.asc():
            body += 1  # the empty line after the header
        end = body
        used = 0
        while used < size:
            used += 1 if self.zmm() else log.byte_length(end) + 2
            end += 1
        # The reader's text goes on through the empty line after the body,
        # or stops before a line of the body that opens a section.
        cut = next((k for k in range(body, end) if self.section_line(log[k])), end + 1)
        at = self.match_lines(where, shown, at, log, log_at, cut)
        if at != len(shown):
            self.fault(where, f"{len(shown) - at} lines more than the log gives: {shown[at:at + 2]}")
        self.check_writer(where, message, shown, header_end + 2)
        self.check_date(where, message, self.article_date(where, shown))
        self.check_article_subject(where, message, shown, response)

    def article_date(self, where, shown):
        for line in shown[2:12]:
            m = re.search(r"Date: (\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)", line) or \
                re.search(r"Date : (\d\d)/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d)", line)
            if m:
                return [int(g) for g in m.groups()]
        self.fault(where, "no date in the header")
        return [1980, 1, 1, 0, 0, 0]

    def check_article_subject(self, where, message, shown, response):
        title = next((l[len("Title:"):].strip() for l in shown[2:8] if l.startswith("Title:")), "")
        captured = next((l[len("Subject:"):].strip() for l in shown[2:8] if l.startswith("Subject:")), None)
        if captured is not None:
            want = captured
        elif response == 0 or title.lower().startswith("re:"):
            want = title
        else:
            want = "Re: " + title
        if str(message.tavi_fields.get("Subject")) != want:
            self.fault(where, f"Subject {message.tavi_fields.get('Subject')!r}, {want!r} expected")

    def stamp_date(self, where, line):
        m = re.match(r"Stamp  : (\d\d):(\d\d)(am|pm) (\d\d)/(\d\d)/(\d\d)", line)
        if m:
            hour = int(m.group(1)) % 12 + (12 if m.group(3) == "pm" else 0)
            return [int(m.group(6)), int(m.group(4)), int(m.group(5)), hour, int(m.group(2)), 0]
        m = re.match(r"Stamp  : (\d\d)/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d)", line)
        if m:
            return [int(g) for g in m.groups()]
        m = re.match(r"From \S+ \w+ (\w+) +(\d+) (\d\d):(\d\d):(\d\d) (\d{4})", line)
        if m:
            return [int(m.group(6)), MONTHS.index(m.group(1)) + 1, int(m.group(2)),
                    int(m.group(3)), int(m.group(4)), int(m.group(5))]
        self.fault(where, f"no stamp in {line!r}")
        return [1980, 1, 1, 0, 0, 0]

    # A mail's or topic's message: its number, where it is, the text, the
    # log from its offset; None when its first line is not the reader's.
    def opened(self, message, kind, number_field, first_line):
        number = int(message.tavi_fields.get(number_field))
        first_line = first_line(number)
        where = f"{kind} {number}"
        shown, log = self.common(where, message)
        if not shown or shown[0] != first_line:
            self.fault(where, f"first line {shown[:1]}, {first_line!r} expected")
            return None
        fields = message.tavi_fields
        mid = f"<{self.args.net}.{kind}.{fields.get('X-Tavi-Log')}.{fields.get('X-Tavi-Offset')}@tavi>"
        if str(fields.get("Message-ID")) != mid:
            self.fault(where, f"Message-ID {fields.get('Message-ID')}, {mid} expected")
        return where, shown, log

    def finished(self, where, message, shown, at, subject, stamp):
        if at != len(shown):
            self.fault(where, f"{len(shown) - at} lines more than the log gives")
        if str(message.tavi_fields.get("Subject")) != subject.strip():
            self.fault(where, f"Subject {message.tavi_fields.get('Subject')!r}, {subject!r} expected")
        self.check_writer(where, message, shown, 4)
        self.check_date(where, message, self.stamp_date(where, stamp))

    def mail(self, message, count):
        opened = self.opened(message, "mail", "X-Tavi-Mail", lambda n: f"メール {n} of {count}")
        if opened:
            self.mail_text(message, *opened)

    def mail_text(self, message, where, shown, log):
        if self.asc():
            # The lines between the sender's and the subject line are not shown.
            at = self.match_lines(where, shown, 1, log, 1, 3)
            subject = next(k for k in range(4, 20) if log[k].startswith("Subject: "))
            at = self.match_lines(where, shown, at, log, subject, subject + 1)
            end = next(k for k in range(subject, len(log))
                       if log[k] == "(ヘルプ[?] 表示[番号] 返答[r] 終了[q])" or self.section_line(log[k]))
            at = self.match_lines(where, shown, at, log, subject + 1, end)
            self.finished(where, message, shown, at, log[subject][len("Subject: "):], shown[1])
            return
        end = next(k for k in range(1, len(log))
                   if log[k].startswith(("<s>ave", "受信しますか ? (y/n) : ")) or self.section_line(log[k]))
        at = self.match_lines(where, shown, 1, log, 1, end)
        if log[end].startswith("受信しますか"):
            self.file_mails += 1
            if at >= len(shown) or shown[at] != "バイナリメールでした":
                self.fault(where, f"file mail ends {shown[at:]}")
            at += 1
        self.finished(where, message, shown, at, log[4][len("Title  : "):], shown[2])

    def topic(self, message, highest):
        opened = self.opened(message, "topic", "X-Tavi-Topic", lambda n: f"トピック {n} of {highest}")
        if not opened:
            return
        where, shown, log = opened
        end = next(k for k in range(1, len(log)) if log[k] == "NEWS>" or self.section_line(log[k]))
        at = self.match_lines(where, shown, 1, log, 1, end)
        self.finished(where, message, shown, at, log[1][len("Subject: "):], shown[3])

    def run(self):
        a = self.args
        net = a.net
        names = sorted(os.listdir(a.out))
        boards = [n for n in names if n.startswith(f"{net}-board-") and n.endswith(".mbox")]
        expected = set(boards) | {f"{net}-mail.mbox", f"{net}-topic.mbox"}
        if set(names) != expected:
            self.fault("directory", f"unexpected files {sorted(set(names) ^ expected)}")
        if len(boards) != a.boards:
            self.fault("directory", f"{len(boards)} board files, {a.boards} expected")
        articles = 0
        for name in boards:
            board = name[len(f"{net}-board-"):-len(".mbox")]
            box = mailbox.mbox(os.path.join(a.out, name), create=False)
            notes = {}
            for message in self.read_box(box):
                articles += 1
                self.article(board, message)
                note = int(message.tavi_fields.get("X-Tavi-Note"))
                notes.setdefault(note, []).append(int(message.tavi_fields.get("X-Tavi-Response")))
            for note, responses in notes.items():
                if responses != sorted(responses):
                    self.fault(f"{board}:{note}", f"responses out of order {responses}")
        mails = self.messages(f"{net}-mail.mbox")
        for message in mails:
            self.mail(message, len(mails))
        topics = self.messages(f"{net}-topic.mbox")
        highest = max((int(m["X-Tavi-Topic"]) for m in topics), default=0)
        for message in topics:
            self.topic(message, highest)
        for what, got, want in (("articles", articles, a.articles), ("mails", len(mails), a.mails),
                                ("topics", len(topics), a.topics),
                                ("file mails", self.file_mails, a.file_mails),
                                ("U+FFFD", self.replacements, a.replaced)):
            if got != want:
                self.fault("counts", f"{got} {what}, {want} expected")
        if a.offsets:
            want = {int(o) * 60 for o in a.offsets.split(",")}
            if self.offsets != want:
                self.fault("dates", f"offsets {sorted(self.offsets)}, {sorted(want)} expected")
        if self.quoted == 0:
            self.fault("quoting", "no quoted From line met")
        for f in self.faults:
            print(f)
        if self.faults:
            return 1
        print(f"ok: {articles} articles, {len(mails)} mails, {len(topics)} topics, "
              f"{self.quoted} quoted lines, {self.replacements} U+FFFD, "
              f"offsets {sorted(self.offsets)}")
        return 0

    def messages(self, name):
        return list(self.read_box(mailbox.mbox(os.path.join(self.args.out, name), create=False)))

    # Each message parsed once, its fields taken once (the parser builds a
    # field's value again at every look), its "From " line beside them.
    @staticmethod
    def read_box(box):
        for key in box.iterkeys():
            with box.get_file(key, from_=True) as f:
                from_line = f.readline().decode("ascii").rstrip("\n")
                message = email.message_from_bytes(f.read(), policy=email.policy.default)
            message.tavi_from = from_line[len("From "):]
            message.tavi_fields = dict(message.items())
            yield message


def main():
    p = argparse.ArgumentParser()
    for name in ("out", "logs", "net", "dialect", "bad-hex", "bad-text-hex", "offsets"):
        p.add_argument("--" + name, default="")
    for name in ("articles", "mails", "topics", "boards", "file-mails", "replaced"):
        p.add_argument("--" + name, type=int, required=True)
    args = p.parse_args()
    if "TZ" in os.environ:
        time.tzset()
    return Checker(args).run()


if __name__ == "__main__":
    sys.exit(main())
