#!/usr/bin/env python3
"""Checks forms of the bundled language files against a table of forms as grammar books give
them (grammar_forms.txt), one class of fault at a time: `--class NAME` checks the rows of that
class only. Every word goes through `flexel conjugate --format json`. Prints each wrong cell;
exits 1 when there is one."""
import argparse
import json
import os
import subprocess
import sys
import unicodedata


def read_table(path, only):
    rows = []
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            parts = [p.strip() for p in line.split(' | ')]
            if len(parts) != 6:
                raise SystemExit('%s:%d: six columns expected' % (path, n))
            if only and parts[0] != only:
                continue
            rows.append((n, parts[0], parts[1], parts[2], parts[3], int(parts[4]), parts[5]))
    return rows


def tenses_of(obj):
    """'Heading / Tense' -> rows, as the engine lists them."""
    out, heading = {}, ''
    for inf in obj.get('inflections', []):
        if not inf.get('tenses'):
            heading = inf['name']
            continue
        if inf.get('indent', 0) == 0:
            heading = ''  # a tense at the top level stands under no heading
        name = heading + ' / ' + inf['name'] if heading else inf['name']
        out[name] = inf['tenses'][0].get('rows') or []
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--flexel', required=True)
    ap.add_argument('--languages-dir', required=True)
    ap.add_argument('--table', required=True)
    ap.add_argument('--class', dest='klass')
    ap.add_argument('--registry')
    ap.add_argument('--plugin')
    args = ap.parse_args()
    if args.plugin:
        r = subprocess.run([args.flexel, 'regsvr', '--registry', args.registry, args.plugin],
                           capture_output=True, text=True)
        if r.returncode != 0:
            print('registering %s failed: %s' % (args.plugin, r.stderr.strip()))
            return 1
    rows = read_table(args.table, args.klass)
    if not rows:
        print('no rows of class %s in %s' % (args.klass, args.table))
        return 1
    by_file = {}
    for row in rows:
        by_file.setdefault(row[2], set()).add(row[3])
    conj = {}
    for lang, words in by_file.items():
        # "multilingual:lat" is the language with that code in multilingual.xml
        name, _, code = lang.partition(':')
        cmd = [args.flexel, 'conjugate', os.path.join(args.languages_dir, name + '.xml'),
               '--format', 'json', '--words-from', '-']
        if code:
            cmd += ['--language', code]
        if args.registry:
            cmd += ['--registry', args.registry]
        r = subprocess.run(cmd, input=''.join(w + '\n' for w in sorted(words)),
                           capture_output=True, text=True)
        for line in r.stdout.splitlines():
            if line.strip():
                obj = json.loads(line)
                conj[(lang, obj.get('word'))] = tenses_of(obj)
    faults = []
    for (n, klass, lang, word, tense, row, expected) in rows:
        where = 'line %d (%s) %s %s, %s row %d' % (n, klass, lang, word, tense, row)
        tenses = conj.get((lang, word))
        if tenses is None:
            faults.append('%s: not conjugated' % where)
            continue
        table = tenses.get(tense)
        if table is None or row > len(table):
            faults.append('%s: no such cell' % where)
            continue
        # tone marks may come as combining characters: compare the composed forms
        cells = [unicodedata.normalize('NFC', c) for c in table[row - 1]]
        expected = unicodedata.normalize('NFC', expected)
        pronoun, form = (expected.split('=>', 1) if '=>' in expected else (None, expected))
        cell = cells[1] if len(cells) > 1 else ''
        alternatives = [a.strip() for a in cell.split(';') if a.strip()]
        if form == '-':
            if alternatives:
                faults.append('%s: "%s", expected an empty cell' % (where, cell))
        elif form not in alternatives:
            faults.append('%s: "%s", expected "%s"' % (where, cell, form))
        if pronoun is not None and cells[0].strip() != pronoun:
            faults.append('%s: pronoun "%s", expected "%s"' % (where, cells[0], pronoun))
    for f in faults:
        print(f)
    print('%d forms checked, %d wrong' % (len(rows), len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
