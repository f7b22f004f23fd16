#!/usr/bin/env python3
"""Checks the analysis of inflected forms on the bundled Spanish, French, Italian and German.

Listed verbs: 200 dictionary verbs, spread evenly over the dictionary, are conjugated by
`flexel conjugate`; every form is analysed by `flexel analyze`; the verb must be among the
guesses of at least 99% of its forms.

Unlisted regular verbs: dictionary verbs are taken out of copies of the file, 30 per copy;
those without a form marked irregular that the check rules still conjugate exactly as before
(regular verbs) are the unlisted verbs; 100 of them are conjugated and their forms analysed
against their copy, where only the rules can find them; the verb must be among the guesses of
at least 95% of its forms.

Prints the figures measured and the forms missed; exits 1 when a figure is below its mark.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LANGUAGES = ['spanish', 'french', 'italian', 'german']
LISTED = 200
UNLISTED = 100
POOL = 300  # verbs taken out, of which the regular ones are the unlisted verbs
CHUNK = 30  # verbs taken out of one copy
# Regular verbs the file does not list, for a language whose dictionary holds fewer than 100
# regular ones (German lists mostly strong and mixed verbs); only those still unlisted count.
EXTRA_UNLISTED = {
    'german': """basteln pflanzen planen prüfen tauschen turnen üben wechseln zweifeln bestellen
        blicken drücken drehen fischen fühlen füllen jubeln kleben klopfen knicken landen leeren
        lohnen melden merken mischen nähen nutzen ordnen parken pflegen pumpen rasieren regeln
        reichen rühren schalten schützen segeln sparen spülen starten steuern strahlen surfen
        tippen trocknen umarmen verletzen wärmen warnen wehren wischen zaubern zielen zittern
        zwinkern ärgern bluten bremsen buchen duschen fassen formen gähnen glänzen gurgeln hupen
        impfen jagen kämmen kitzeln""".split(),
}
LISTED_MARK = 0.99
UNLISTED_MARK = 0.95


def run(args, cmd, text):
    if args.registry:
        cmd = cmd + ['--registry', args.registry]
    r = subprocess.run(cmd, input=text, capture_output=True, text=True)
    if r.returncode not in (0, 1):
        raise RuntimeError('%s exited %d: %s' % (' '.join(cmd[:3]), r.returncode,
                                                 r.stderr.strip()[:500]))
    return [json.loads(line) for line in r.stdout.splitlines() if line.strip()]


def dictionary(path):
    """(name of the first published group, [words listed once])."""
    root = ET.parse(path).getroot()
    for group in root.find('language').find('words'):
        if group.get('published') != 'yes':
            continue
        texts = [(it.text or '').strip() for it in group.findall('items/item')]
        once = sorted({t for t in texts if t and texts.count(t) == 1})
        return group.tag, once
    raise RuntimeError('%s: no published part of speech' % path)


def spread(words, n, offset=0):
    if len(words) <= n:
        return list(words)
    return [words[(i * len(words)) // n + offset] for i in range(n)]


def conjugations(args, path, words, irregular=None):
    """word -> sorted list of its forms as shown (column 1 on; a one-cell row is its form);
    the words with a form marked irregular are added to `irregular`."""
    out = {}
    # Each tense's "marks" has the shape of its rows and names the irregular forms.
    cmd = [args.flexel, 'conjugate', path, '--format', 'json', '--words-from', '-']
    for obj in run(args, cmd, ''.join(w + '\n' for w in words)):
        forms = set()
        for inflection in obj.get('inflections', []):
            for tense in inflection.get('tenses') or []:
                marks = [m for row in tense.get('marks') or [] for cell in row
                         for m in cell.split('; ')]
                if irregular is not None and 'irregular' in marks:
                    irregular.add(obj.get('word'))
                for row in tense.get('rows') or []:
                    cells = row[1:] if len(row) > 1 else row
                    for cell in cells:
                        for alternative in cell.split('; '):
                            if alternative.strip():
                                forms.add(alternative.strip())
        out[obj.get('word')] = sorted(forms)
    return out


def analyses(args, path, forms):
    """form -> set of guessed words (homonym numbers dropped)."""
    out = {}
    for obj in run(args, [args.flexel, 'analyze', path, '--format', 'json', '--words-from', '-'],
                   ''.join(f + '\n' for f in forms)):
        if 'error' in obj:
            raise RuntimeError('analysing %r failed: %s' % (obj.get('form'), obj['error']))
        out[obj['form']] = {re.sub(r'^\d+@', '', g['word']) for g in obj['guesses']}
    return out


def score(args, path, conjugated, label, misses):
    forms = sorted({f for fs in conjugated.values() for f in fs})
    guessed = analyses(args, path, forms)
    pairs = hits = 0
    for word, fs in sorted(conjugated.items()):
        for f in fs:
            pairs += 1
            if word in guessed.get(f, set()):
                hits += 1
            else:
                misses.append('%s: %s -> %s (guesses: %s)' % (
                    label, f, word, ', '.join(sorted(guessed.get(f, set()))) or 'none'))
    return hits, pairs


def without_words(text, group, words):
    """The file's text with the group's dictionary items of these words removed."""
    start = text.index('<%s ' % group) if ('<%s ' % group) in text else text.index('<%s>' % group)
    items = text.index('<items>', start)
    end = text.index('</items>', items)
    body = text[items:end]
    wanted = set(words)

    def keep(m):
        return '' if m.group(1).strip() in wanted else m.group(0)
    body = re.sub(r'[ \t]*<item\b[^>]*>([^<]*)</item>[ \t]*\r?\n?', keep, body)
    return text[:items] + body + text[end:]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--flexel', required=True)
    ap.add_argument('--languages-dir', required=True)
    ap.add_argument('--registry', help='registry folder for the engine')
    ap.add_argument('--plugin', help='engine plug-in to register into --registry first')
    ap.add_argument('--languages', default=','.join(LANGUAGES))
    ap.add_argument('--show-missed', type=int, default=15, metavar='N',
                    help='how many missed forms to print per language')
    args = ap.parse_args()
    if args.plugin:
        r = subprocess.run([args.flexel, 'regsvr', '--registry', args.registry, args.plugin],
                           capture_output=True, text=True)
        if r.returncode != 0:
            print('registering %s failed: %s' % (args.plugin, (r.stderr or r.stdout).strip()))
            return 1
    failed = False
    with tempfile.TemporaryDirectory(prefix='flexel_analysis_') as tmp:
        for name in args.languages.split(','):
            path = os.path.join(args.languages_dir, name + '.xml')
            group, words = dictionary(path)
            misses = []

            listed = conjugations(args, path, spread(words, LISTED))
            hits, pairs = score(args, path, listed, name + ' listed', misses)
            listed_rate = hits / pairs if pairs else 0.0

            # Verbs are taken out a few at a time, so the copy keeps most of its dictionary
            # (the endings are learned from the listed verbs), until 100 regular ones are done.
            with open(path, encoding='utf-8') as f:
                text = f.read()
            pool = spread(words, min(POOL, len(words)), offset=1 if len(words) > POOL else 0)
            chosen = []
            uhits = upairs = 0
            taken_out = 0
            for start in range(0, len(pool), CHUNK):
                if len(chosen) >= UNLISTED:
                    break
                chunk = pool[start:start + CHUNK]
                taken_out += len(chunk)
                copy = os.path.join(tmp, '%s_%d.xml' % (name, start))
                with open(copy, 'w', encoding='utf-8') as f:
                    f.write(without_words(text, group, chunk))
                marked = set()
                as_listed = conjugations(args, path, chunk, marked)
                by_rules = conjugations(args, copy, chunk)
                # Regular: no form marked irregular, and the rules alone conjugate it as the
                # dictionary does.
                regular = [w for w in chunk if w not in marked and as_listed.get(w) and
                           as_listed.get(w) == by_rules.get(w)][:UNLISTED - len(chosen)]
                chosen += regular
                h, p = score(args, copy, {w: by_rules[w] for w in regular}, name + ' unlisted',
                             misses)
                uhits += h
                upairs += p
            if len(chosen) < UNLISTED and name in EXTRA_UNLISTED:
                listed_texts = set(re.findall(r'<item\b[^>]*>([^<]*)</item>', text))
                extra = [w for w in EXTRA_UNLISTED[name] if w not in listed_texts]
                marked = set()
                by_rules = conjugations(args, path, extra, marked)
                regular = [w for w in extra if w not in marked and by_rules.get(w)]
                regular = regular[:UNLISTED - len(chosen)]
                chosen += regular
                h, p = score(args, path, {w: by_rules[w] for w in regular},
                             name + ' unlisted', misses)
                uhits += h
                upairs += p
            unlisted_rate = uhits / upairs if upairs else 0.0

            ok = listed_rate >= LISTED_MARK and unlisted_rate >= UNLISTED_MARK and \
                len(chosen) == UNLISTED
            failed = failed or not ok
            missed_words = {}
            for m in misses:
                word = m.split(' -> ')[1].split(' (')[0]
                missed_words[word] = missed_words.get(word, 0) + 1
            if missed_words:
                print('  missed forms per verb: ' + ', '.join(
                    '%s %d' % kv for kv in sorted(missed_words.items(), key=lambda kv: -kv[1])[:30]))
            for m in misses[:args.show_missed]:
                print('  missed ' + m)
            if len(misses) > args.show_missed:
                print('  ... %d more missed' % (len(misses) - args.show_missed))
            print('%s: listed %d verbs, %d/%d forms = %.2f%% (mark %.0f%%); unlisted regular %d '
                  'verbs (of %d taken out), %d/%d forms = %.2f%% (mark %.0f%%)%s' % (
                      name, len(listed), hits, pairs, 100 * listed_rate, 100 * LISTED_MARK,
                      len(chosen), taken_out, uhits, upairs, 100 * unlisted_rate,
                      100 * UNLISTED_MARK, '' if ok else '  FAILED'))
            sys.stdout.flush()
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
