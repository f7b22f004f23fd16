#!/usr/bin/env bash
# Speed against the npm conjugation packages, for Spanish, French, Italian and German: 300 verbs
# per language (drawn from the peer's dictionary with a fixed seed by tests/languages/peers.js)
# are conjugated in full
#   - by the peer in a fresh Node process (start-up, the same process with no verb, taken off);
#   - by the peer warm: in one process, after an untimed warm-up pass, PASSES passes over the
#     verbs (the way a long batch or a server runs it);
#   - by `flexel conjugate --format json --words-from -` (rows only) in one process, over up to
#     3,000 distinct verbs: the peer's, more of the peer's dictionary, then ours (start-up, the
#     same process with one verb, taken off);
#   - by bench_engines through TConjugator over the peer's verbs (each once a pass).
# Every figure is forms per second of work, the best of three runs; the ratios are given against
# both the fresh and the warm peer.
#   bench/peer.sh [BUILD_DIR] [LANGUAGE...]   (default build/ and all four; needs flexel,
#                                             lexoro5xml and bench_engines)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
shift || true
exec python3 - "$root" "$build" "$@" <<'PY'
import json, os, subprocess, sys, tempfile, time

root, build = sys.argv[1], sys.argv[2]
languages = sys.argv[3:] or ['spanish', 'french', 'italian', 'german']
sys.path.insert(0, os.path.join(root, 'tests', 'languages'))
import check_peers  # the peers' packages and how they are installed

COUNT, SEED, RUNS, PASSES, JSON_VERBS = 300, 11, 3, 5, 3000
cache = os.path.join(build, 'npm-cache')
check_peers.ensure_packages(cache)
peers_js = os.path.join(root, 'tests', 'languages', 'peers.js')
flexel = os.path.join(build, 'bin', 'flexel')
plugin = os.path.join(build, 'lib', 'lexoro5xml.so')
bench = os.path.join(build, 'bin', 'bench_engines')
for need in (flexel, plugin, bench):
    if not os.path.exists(need):
        sys.exit('peer.sh: %s is missing; build it first' % need)


def best(run):
    """The fastest of RUNS runs: (seconds, result of the last run). Only the process is timed:
    its output comes back as bytes and is read after the clock stops."""
    times, result = [], None
    for _ in range(RUNS):
        start = time.perf_counter()
        result = run()
        times.append(time.perf_counter() - start)
    return min(times), result


def peer(language, verbs):
    r = subprocess.run(['node', peers_js, cache], input=json.dumps(
        {'language': language, 'verbs': verbs}).encode(), capture_output=True, check=True)
    return r.stdout


def warm_peer(language, verbs):
    """Forms per second of the peer's timed passes, in one warmed-up process."""
    r = subprocess.run(['node', peers_js, cache], input=json.dumps(
        {'language': language, 'verbs': verbs, 'passes': PASSES}).encode(), capture_output=True,
        check=True)
    out = json.loads(r.stdout)
    return peer_forms(out['verbs']) * out['passes'] / max(out['seconds'], 1e-9)


def own_dictionary(path):
    """The words of the file's first part of speech, as `flexel words` lists them."""
    r = subprocess.run([flexel, 'words', path, '--registry', registry], capture_output=True,
                       check=True)
    return r.stdout.decode().split('\n')


def peer_table(output):
    return json.loads(output)['verbs']


def peer_forms(table):
    return sum(len(alts) for tenses in table.values() for persons in tenses.values()
               for alts in persons if alts)


def own(path, registry, verbs):
    r = subprocess.run([flexel, 'conjugate', path, '--format', 'json', '--words-from', '-',
                        '--registry', registry], input=''.join(v + '\n' for v in verbs).encode(),
                       capture_output=True)
    if r.returncode not in (0, 1, 3):
        sys.exit('flexel failed (%d): %s' % (r.returncode, r.stderr.decode(errors='replace').strip()))
    return r.stdout


def own_words(output):
    return [json.loads(line) for line in output.decode().splitlines() if line.strip()]


def own_forms(words):
    count = 0
    for word in words:
        for inflection in word.get('inflections', []):
            for tense in inflection['tenses']:
                for row in tense.get('rows', []):
                    for cell in row[1:]:
                        count += sum(1 for a in cell.split(';') if a.strip())
    return count


def tconjugator(path, verbs):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        f.write(''.join(v + '\n' for v in verbs))
    env = dict(os.environ, FLEXEL_BENCH_WORDS=f.name, FLEXEL_BENCH_LANGUAGE=path)
    r = subprocess.run([bench, '--benchmark_filter=BM_SpanishEveryTense_TConjugator$',
                        '--benchmark_format=json', '--benchmark_repetitions=3',
                        '--benchmark_report_aggregates_only=true'],
                       env=env, capture_output=True, text=True, check=True)
    os.unlink(f.name)
    runs = json.loads(r.stdout)['benchmarks']
    return max(b['forms_per_s'] for b in runs if b.get('aggregate_name') in ('mean', 'median'))


registry = tempfile.mkdtemp(prefix='flexel_peer_registry_')
subprocess.run([flexel, 'regsvr', '--registry', registry, plugin], check=True,
               capture_output=True)
rows = []
for language in languages:
    cfg = check_peers.LANGS[language]
    path = os.path.join(root, 'data', 'languages', cfg['file'])
    request = {'language': language, 'count': COUNT, 'seed': SEED}
    if language == 'spanish':
        # The peer ships about a hundred verbs of its own; the sample is filled as the language
        # check fills it, from the regular verbs of our dictionary that its rules cover.
        request['extra'] = sorted(w for (w, t) in check_peers.own_items(path, cfg['language'])
                                  if 1 <= t <= 15 and t != 7)
    drawn = subprocess.run(['node', peers_js, cache], input=json.dumps(request),
                           capture_output=True, text=True, check=True)
    verbs = sorted(set(json.loads(drawn.stdout)['verbs']))
    t_peer, table = best(lambda: peer(language, verbs))
    t_peer0, _ = best(lambda: peer(language, []))
    peer_rate = peer_forms(peer_table(table)) / max(t_peer - t_peer0, 1e-6)
    warm_rate = max(warm_peer(language, verbs) for _ in range(RUNS))
    # Ours over distinct words only: the peer's verbs, more of the peer's dictionary, then
    # ours, none twice (the Spanish peer and our dictionaries hold fewer than 3,000 verbs).
    more = dict(request, count=JSON_VERBS, listOnly=True)
    drawn = subprocess.run(['node', peers_js, cache], input=json.dumps(more),
                           capture_output=True, text=True, check=True)
    batch, seen = [], set()
    for word in verbs + sorted(json.loads(drawn.stdout)['verbs']) + own_dictionary(path):
        if word and word not in seen and '@' not in word:
            seen.add(word)
            batch.append(word)
        if len(batch) >= JSON_VERBS:
            break
    t_own, words = best(lambda: own(path, registry, batch))
    t_own1, _ = best(lambda: own(path, registry, batch[:1]))
    n_own = own_forms(own_words(words))
    own_rate = n_own * (len(batch) - 1) / len(batch) / max(t_own - t_own1, 1e-6)
    direct = tconjugator(path, verbs)
    rows.append((language, len(verbs), peer_rate, warm_rate, len(batch), n_own, t_own, own_rate,
                 direct))
    print('.', end='', file=sys.stderr, flush=True)
print(file=sys.stderr)

print('%-8s %5s | %10s %10s | %5s %8s %7s %10s | %10s | %7s %7s | %7s %7s' % (
    'language', 'verbs', 'fresh f/s', 'warm f/s', 'words', 'forms', 'run s', 'json f/s',
    'TConj f/s', 'json/f', 'json/w', 'TConj/f', 'TConj/w'))
for (language, verbs, peer_rate, warm_rate, n_batch, n_own, t_own, own_rate, direct) in rows:
    print('%-8s %5d | %10.0f %10.0f | %5d %8d %7.3f %10.0f | %10.0f | %7.2f %7.2f | %7.2f %7.2f' % (
        language, verbs, peer_rate, warm_rate, n_batch, n_own, t_own, own_rate, direct,
        own_rate / peer_rate, own_rate / warm_rate, direct / peer_rate, direct / warm_rate))
subprocess.run(['rm', '-rf', registry])
PY
