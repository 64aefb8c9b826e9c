"""The fake modem's replies files and its answers, without a terminal."""

import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import fakemodem  # noqa: E402


def modem_with(rules_text, echo=False):
    r, w = os.pipe()
    modem = fakemodem.Modem(w, fakemodem.parse_rules(rules_text), io.BytesIO(), echo)
    return modem, r


def answers(modem, r, data):
    modem.received(data)
    os.set_blocking(r, False)
    try:
        return os.read(r, 4096)
    except BlockingIOError:
        return b""


class ParseRules(unittest.TestCase):
    def test_rejects_what_it_cannot_read_with_the_line(self):
        cases = {
            "AT OK": ":1: a rule reads",
            "AT -> OK\n-> OK": ":2: empty EXPECT",
            "ATD -> wait soon; OK": ":1: wait takes seconds",
        }
        for text, message in cases.items():
            with self.subTest(text=text):
                with self.assertRaises(ValueError) as raised:
                    fakemodem.parse_rules(text)
                self.assertIn(message, str(raised.exception))

    def test_reads_actions_in_order(self):
        (rule,) = fakemodem.parse_rules("atd -> once; wait 0.5; raw \\r\\nRING; CONNECT 2400")
        self.assertTrue(rule.once)
        self.assertEqual(rule.actions, [("wait", 0.5), ("send", "\r\nRING"), ("send", "\r\nCONNECT 2400\r\n")])


class Answers(unittest.TestCase):
    def test_first_matching_rule_answers_once_rules_once(self):
        modem, r = modem_with("ATD -> once; BUSY\nATD -> CONNECT\nAT -> OK")
        self.assertEqual(answers(modem, r, b"atdt123\r"), b"\r\nBUSY\r\n")
        self.assertEqual(answers(modem, r, b"ATDT123\r"), b"\r\nCONNECT\r\n")
        self.assertEqual(answers(modem, r, b"AT\r\n"), b"\r\nOK\r\n")
        self.assertEqual(answers(modem, r, b"XYZ\r"), b"\r\nERROR\r\n")

    def test_commands_split_across_reads_and_logged_as_received(self):
        modem, r = modem_with("* -> OK", echo=True)
        self.assertEqual(answers(modem, r, b"A"), b"A")
        self.assertEqual(answers(modem, r, b"T\r"), b"T\r\r\nOK\r\n")
        self.assertEqual(answers(modem, r, b"\r"), b"\r")
        self.assertEqual(modem.log.getvalue(), b"AT\r\r")


if __name__ == "__main__":
    unittest.main()
