"""Hindi, in a Latin transcription that writes every inherent vowel (kara, not kar, for the
stem of karanaa), converted to Devanagari by the `ime` table. A consonant leaves the context
marker {e}: what follows it is then written as a vowel sign ({e}aa, the inherent {e}a writes
nothing) or, for a consonant, with the virama ({e}y: kyaa); at the end of a cell the consonant
stands alone."""
import sys
from langgen import Language, irregular

L = Language('Hindi')
L.info = dict(
    code='hin', family='Indo-European, Indo-Aryan',
    speakers=(345000000, 600000000),
    countries=['India', 'Nepal', 'Fiji', 'Mauritius', 'Suriname', 'Trinidad and Tobago'],
    summary='Hindi verbs are cited in the infinitive in -naa (karanaa, to do). Tenses are '
            'mostly participles with the auxiliary honaa: the habitual present karataa hai, '
            'the progressive kara rahaa hai; the future adds -gaa to a subjunctive form. The '
            'participles agree with the subject in gender and number; this extension shows '
            'the masculine forms, written in Devanagari.',
    books=[dict(title='Hindi: An Essential Grammar', author='Rupert Snell',
                publisher='Routledge', edition=1, printplace='London', printyear=2010,
                id='9780415477574')],
    created='1.12.2026', status=(40, 'About a hundred common verbs'))

PR = ['maiM', 'tuu', 'vaha', 'hama', 'tuma', 've']
L.heading('Present')
L.tense(1, 'Habitual present', 6, 1, PR)
L.tense(2, 'Progressive present', 6, 1, PR)
L.tense(3, 'Future', 6, 1, PR)
L.heading('Present, feminine subject')
L.tense(6, 'Habitual present', 6, 1, PR)
L.tense(7, 'Progressive present', 6, 1, PR)
L.tense(8, 'Future', 6, 1, PR)
L.heading('Past')
# the perfective participle agrees in gender and number (with the subject, or after ne with
# the object): aayaa, aae, aaii, aaiiM
L.tense(9, 'Perfective participle', 4, 1, ['pu.eka.', 'pu.bahu.', 'strii.eka.', 'strii.bahu.'])
L.tense(4, 'Imperative', 2, 0, ['tuma', 'aapa'])
L.tense(5, 'Infinitive', 1, 0, [''])

HAI = ['huu~', 'hai', 'hai', 'haiM', 'ho', 'haiM']
FUT = ['uu~gaa', 'egaa', 'egaa', 'eMge', 'oge', 'eMge']
FUTF = ['uu~gii', 'egii', 'egii', 'eMgii', 'ogii', 'eMgii']
L.groups = [('[Z]', '*,(:)')]
# consonant stems: root "kar", endings begin with the vowel after it
p1 = L.pattern(1, 'stems ending in a consonant (karanaa, bolanaa)')
L.simple(p1, 1, ['ataa huu~', 'ataa hai', 'ataa hai', 'ate haiM', 'ate ho', 'ate haiM'])
L.simple(p1, 2, ['a rahaa huu~', 'a rahaa hai', 'a rahaa hai', 'a rahe haiM', 'a rahe ho',
                 'a rahe haiM'])
L.simple(p1, 3, FUT)
L.simple(p1, 4, ['o', 'ie'])
L.simple(p1, 6, ['atii huu~', 'atii hai', 'atii hai', 'atii haiM', 'atii ho', 'atii haiM'])
L.simple(p1, 7, ['a rahii huu~', 'a rahii hai', 'a rahii hai', 'a rahii haiM', 'a rahii ho',
                 'a rahii haiM'])
L.simple(p1, 8, FUTF)
L.simple(p1, 9, ['aa', 'e', 'ii', 'iiM'])
L.with_transducer(p1, 5, None, '*', command='transducer')
p2 = L.pattern(2, 'stems ending in a vowel (jaanaa, khaanaa)')
L.simple(p2, 1, ['taa huu~', 'taa hai', 'taa hai', 'te haiM', 'te ho', 'te haiM'])
L.simple(p2, 2, [' rahaa huu~', ' rahaa hai', ' rahaa hai', ' rahe haiM', ' rahe ho',
                 ' rahe haiM'])
L.simple(p2, 3, FUT)
L.simple(p2, 4, ['o', 'ie'])
L.simple(p2, 6, ['tii huu~', 'tii hai', 'tii hai', 'tii haiM', 'tii ho', 'tii haiM'])
L.simple(p2, 7, [' rahii huu~', ' rahii hai', ' rahii hai', ' rahii haiM', ' rahii ho',
                 ' rahii haiM'])
L.simple(p2, 8, FUTF)
L.simple(p2, 9, ['yaa', 'e', 'ii', 'iiM'])
L.with_transducer(p2, 5, None, '*', command='transducer')

# stems in ii: the polite imperative shortens the ii and takes -jie (piinaa: piijie)
p3 = L.pattern(3, 'stems ending in ii (piinaa, jiinaa)', inherits=2)
L.override(p3, 4, 2, '*(ii:iijie+)')
for slot, rewrite in enumerate(['*(ii:iyaa+)', '*(ii:ie+)', '*(:)', '*(:M)'], 1):
    L.override(p3, 9, slot, rewrite)  # piyaa, pie, pii, piiM
# stems in e (denaa, lenaa): e becomes uu~ before -gaa, o before -o and -ge, ii before -jie
p4 = L.pattern(4, 'stems ending in e (denaa, lenaa)', inherits=2)
L.override(p4, 3, 1, '*(e:uu~gaa*)')
L.override(p4, 3, 5, '*(e:oge*)')
for slot, ending in ((2, 'gaa'), (3, 'gaa'), (4, 'Mge'), (6, 'Mge')):
    L.override(p4, 3, slot, '*(:%s)' % ending)  # degaa, not de-egaa
L.override(p4, 8, 1, '*(e:uu~gii*)')
L.override(p4, 8, 5, '*(e:ogii*)')
for slot, ending in ((2, 'gii'), (3, 'gii'), (4, 'Mgii'), (6, 'Mgii')):
    L.override(p4, 8, slot, '*(:%s)' % ending)
for slot, rewrite in enumerate(['*(e:iyaa*)', '*(e:ie*)', '*(e:ii*)', '*(e:iiM*)'], 1):
    L.override(p4, 9, slot, rewrite)  # diyaa, die, dii, diiM
L.override(p4, 4, 1, '*(e:o*)')
L.override(p4, 4, 2, '*(e:iijie*)')

IRR = [
    ('karanaa', 1, 'kar', {4: ['karo', 'kiijie'], 9: ['kiyaa', 'kie', 'kii', 'kiiM']}),
    ('honaa', 2, 'ho', {1: HAI, 3: ['houu~gaa', 'hogaa', 'hogaa', 'hoMge', 'hooge;hoge',
                                    'hoMge'],
                        4: ['ho', 'hoie'], 6: HAI,
                        8: ['houu~gii', 'hogii', 'hogii', 'hoMgii', 'hoogii;hogii',
                            'hoMgii'],
                        9: ['huaa', 'hue', 'huii', 'huiiM']}),
    ('jaanaa', 2, 'jaa', {9: ['gayaa', 'gae', 'gaii', 'gaiiM']}),
]
num = 10
for inf, parent, root, forms in IRR:
    reg = {}
    if parent == 1:
        reg[4] = [root + 'o', root + 'ie']
        reg[9] = [root + e for e in ['aa', 'e', 'ii', 'iiM']]
    else:
        reg[1] = [root + e for e in ['taa huu~', 'taa hai', 'taa hai', 'te haiM', 'te ho',
                                     'te haiM']]
        reg[3] = [root + e for e in FUT]
        reg[4] = [root + 'o', root + 'ie']
        reg[9] = [root + e for e in ['yaa', 'e', 'ii', 'iiM']]
    irregular(L, num, inf, parent, root, reg, forms, ['[Z]%s(%s:)' % (root, inf[len(root):])],
              None)
    L.item(inf, num)
    num += 1

L.rule('[Z]aa(naa:)', resulttype=2, replace=1,
       comment='jaanaa, aanaa: the stem ends in aa (and may be no more than that)')
L.rule('[Z]ii(naa:)', resulttype=3, replace=1)
L.rule('[Z]o(naa:)', resulttype=2, replace=1)
L.rule('[Z]e(naa:)', resulttype=4, replace=1)
L.rule('*(anaa:)', resulttype=1, replace=1, comment='karanaa: the stem is kar')
for w, t in [('bolanaa', 1), ('dekhanaa', 1), ('likhanaa', 1), ('samajhanaa', 1),
             ('khaanaa', 2), ('aanaa', 2), ('piinaa', 3), ('sonaa', 2),
             ('jiinaa', 3), ('denaa', 4), ('lenaa', 4)] + [(w, 1) for w in '''
        calanaa baiThanaa uThanaa sunanaa milanaa nikalanaa pahu~canaa rahanaa khelanaa
        ha~sanaa socanaa puuchanaa becanaa kholanaa maaranaa maranaa jalanaa pahananaa
        baa~Tanaa kaaTanaa bhejanaa ginanaa naacanaa tairanaa bhuulanaa lauTanaa badalanaa
        bacanaa siikhanaa jiitanaa haaranaa Daalanaa rokanaa rukanaa ghuumanaa Thaharanaa
        jaaganaa khariidanaa rakhanaa giranaa pheMkanaa sahanaa kahanaa maananaa jaananaa
        pahacaananaa caahanaa bajanaa utaranaa ubalanaa pighalanaa suukhanaa bhiiganaa
        Daranaa bhaaganaa sa~bhaalanaa pakanaa'''.split()] + [
    (w, 2) for w in '''
        calaanaa banaanaa bataanaa sikhaanaa sunaanaa khilaanaa dikhaanaa lagaanaa
        uThaanaa pakaanaa nahaanaa gaanaa laanaa paanaa kamaanaa bulaanaa samajhaanaa
        jagaanaa sulaanaa pilaanaa giraanaa milaanaa bajaanaa sajaanaa sukhaanaa
        ghabaraanaa sharamaanaa muskuraanaa ronaa dhonaa khonaa'''.split()] + [
    ('siinaa', 3)]:
    L.item(w, t)

V = [('a', '0905'), ('aa', '0906'), ('i', '0907'), ('ii', '0908'), ('u', '0909'),
     ('uu', '090A'), ('e', '090F'), ('ai', '0910'), ('o', '0913'), ('au', '0914')]
SIGN = [('a', ''), ('aa', '093E'), ('i', '093F'), ('ii', '0940'), ('u', '0941'), ('uu', '0942'),
        ('e', '0947'), ('ai', '0948'), ('o', '094B'), ('au', '094C')]
C = [('k', '0915'), ('kh', '0916'), ('g', '0917'), ('gh', '0918'), ('c', '091A'),
     ('ch', '091B'), ('j', '091C'), ('jh', '091D'), ('T', '091F'), ('Th', '0920'),
     ('D', '0921'), ('Dh', '0922'), ('N', '0923'), ('t', '0924'), ('th', '0925'),
     ('d', '0926'), ('dh', '0927'), ('n', '0928'), ('p', '092A'), ('ph', '092B'),
     ('b', '092C'), ('bh', '092D'), ('m', '092E'), ('y', '092F'), ('r', '0930'),
     ('l', '0932'), ('v', '0935'), ('sh', '0936'), ('S', '0937'), ('s', '0938'), ('h', '0939')]
VIRAMA = '094D'
table = [(src, val, True) for src, val in V]
table += [('{e}' + src, val, False) for src, val in SIGN]
table += [(src + '{e}', val, True) for src, val in C]
table += [('{e}' + src + '{e}', VIRAMA + val, False) for src, val in C]
table += [('M', '0902', True), ('~', '0901', True)]
# an inherent a followed by ii is not the sign ai: gaii is गई, not गैइ
table += [('{e}aii', '0908', False)]
L.ime = (None, table)
# Devanagari typed by the user becomes the transcription before lookup (आना is aanaa): a
# consonant carries its inherent a unless a vowel sign or the virama follows it.
letter = lambda code: chr(int(code, 16))
L.preprocess = []
for src, val in C:
    L.preprocess.append((letter(val) + letter(VIRAMA), src))
    L.preprocess += [(letter(val) + letter(sign), src + vowel) for vowel, sign in SIGN if sign]
    L.preprocess.append((letter(val), src + 'a'))
L.preprocess += [(letter(val), src) for src, val in V]
L.preprocess += [(letter('0902'), 'M'), (letter('0901'), '~')]

if __name__ == '__main__':
    sys.stdout.write(L.xml())
