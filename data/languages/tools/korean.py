"""Korean, in a Latin transcription converted by the `ime` table into conjoining jamo, which
the "hangul" processor composes into syllables. Initial consonants are lower case, final
consonants upper case (meoG-da: 먹다), the silent initial ieung is "'" (meoG'eo'yo: 먹어요).
Korean verbs do not change for person: the rows are the speech levels."""
import sys
from langgen import Language

L = Language('Korean')
L.info = dict(
    code='kor', family='Koreanic',
    speakers=(77000000, 82000000),
    countries=['South Korea', 'North Korea', 'China (Yanbian)'],
    summary='Korean verbs take endings for tense and for the speech level of the sentence: '
            'the formal polite -(seu)bnida, the polite -a/eoyo and the plain -(neu)nda. The '
            'vowel of the stem chooses between -a- and -eo- (ga-ayo becomes gayo, meog-eoyo '
            'stays); hada verbs take hae-. Written in Hangul.',
    books=[dict(title='Korean: A Comprehensive Grammar', author='Jaehoon Yeon; Lucien Brown',
                publisher='Routledge', edition=1, printplace='London', printyear=2011,
                id='9780415603850')],
    created='1.12.2026', status=(40, 'About a hundred common verbs and the irregular classes'))

LEVELS = ['haBsyoche', "hae'yoche", 'haerache']
L.tense(1, '현재', 3, 0, LEVELS)
L.tense(2, '과거', 3, 0, LEVELS)
L.tense(3, '미래', 3, 0, LEVELS)
L.tense(4, '기본형', 1, 0, [''])

FIN = 'GS,NJ,NH,LG,LM,LB,LS,LT,LP,LH,BS,G,KK,N,D,L,M,B,S,SS,NG,J,CH,K,T,P,H'
L.groups = [('[FIN]', FIN), ('[AO]', 'a,o')]
FUT = ['geSSseuBnida', "geSS'eo'yo", 'geSSda']


def pattern(num, name, pres, past):
    p = L.pattern(num, name)
    for t, ends in ((1, pres), (2, past), (3, FUT)):
        for s, e in enumerate(ends, 1):
            if e.startswith('('):
                L.override(p, t, s, '*' + e)
            else:
                L.simple(p, t, [e if i == s - 1 else None for i in range(3)])
    L.with_transducer(p, 4, None, '*', command='transducer')


pattern(1, "stems ending in a (ga-da: ga'yo)", ['Bnida', "'yo", 'Nda'],
        ['SSseuBnida', "SS'eo'yo", 'SSda'])
pattern(2, "stems ending in o (bo-da: bwa'yo)", ['Bnida', "(o:wa'yo+)", 'Nda'],
        ['(o:waSSseuBnida+)', "(o:waSS'eo'yo+)", '(o:waSSda+)'])
pattern(3, "stems ending in i (masi-da: masyeo'yo)", ['Bnida', "(i:yeo'yo+)", 'Nda'],
        ['(i:yeoSSseuBnida+)', "(i:yeoSS'eo'yo+)", '(i:yeoSSda+)'])
pattern(4, "consonant stems after a or o (baD-da: baD'a'yo)", ['seuBnida', "'a'yo", 'neuNda'],
        ["'aSSseuBnida", "'aSS'eo'yo", "'aSSda"])
pattern(5, "other consonant stems (meoG-da: meoG'eo'yo)", ['seuBnida', "'eo'yo", 'neuNda'],
        ["'eoSSseuBnida", "'eoSS'eo'yo", "'eoSSda"])
pattern(6, "hada verbs (hada: hae'yo)", ['Bnida', "(a:ae'yo*)", 'Nda'],
        ['(a:aeSSseuBnida*)', "(a:aeSS'eo'yo*)", '(a:aeSSda*)'])

# ㄹ stems drop their ㄹ before ㅂ, ㄴ and ㅅ: 알다 압니다 안다, but 알아요
pattern(7, "ㄹ stems after a or o (aLda: aBnida, aL'a'yo)", ['(L:Bnida*)', "'a'yo", '(L:Nda*)'],
        ["'aSSseuBnida", "'aSS'eo'yo", "'aSSda"])
pattern(8, "other ㄹ stems (maNdeuLda: maNdeuBnida, maNdeuL'eo'yo)",
        ['(L:Bnida*)', "'eo'yo", '(L:Nda*)'], ["'eoSSseuBnida", "'eoSS'eo'yo", "'eoSSda"])

# The irregular classes a learner's first grammar teaches. Those the infinitive shows are
# found by their ending; the ㄷ, ㅂ, ㅅ and 르 verbs look like regular ones (받다, 잡다, 씻다,
# 따르다) and are known only when listed.
pattern(9, "stems ending in u (ju-da: jwo'yo)", ['Bnida', "(u:wo'yo+)", 'Nda'],
        ['(u:woSSseuBnida+)', "(u:woSS'eo'yo+)", '(u:woSSda+)'])
pattern(10, "stems in eu: eu drops (sseu-da: sseo'yo)", ['Bnida', "(eu:eo'yo*)", 'Nda'],
        ['(eu:eoSSseuBnida*)', "(eu:eoSS'eo'yo*)", '(eu:eoSSda*)'])
pattern(11, "stems in eu after a or o: eu drops (mo'eu-da: mo'a'yo)", ['Bnida', "(eu:a'yo*)", 'Nda'],
        ['(eu:aSSseuBnida*)', "(eu:aSS'eo'yo*)", '(eu:aSSda*)'])
pattern(12, "reu stems after a or o (moreu-da: moLra'yo)", ['Bnida', "(reu:Lra'yo*)", 'Nda'],
        ['(reu:LraSSseuBnida*)', "(reu:LraSS'eo'yo*)", '(reu:LraSSda*)'])
pattern(13, "other reu stems (bureu-da: buLreo'yo)", ['Bnida', "(reu:Lreo'yo*)", 'Nda'],
        ['(reu:LreoSSseuBnida*)', "(reu:LreoSS'eo'yo*)", '(reu:LreoSSda*)'])
pattern(14, "ㅂ irregular (nuB-da: nu'wo'yo)", ['seuBnida', "(B:'wo'yo*)", 'neuNda'],
        ["(B:'woSSseuBnida*)", "(B:'woSS'eo'yo*)", "(B:'woSSda*)"])
pattern(15, "ㅂ irregular after o (doB-da: do'wa'yo)", ['seuBnida', "(B:'wa'yo*)", 'neuNda'],
        ["(B:'waSSseuBnida*)", "(B:'waSS'eo'yo*)", "(B:'waSSda*)"])
pattern(16, "ㄷ irregular (deuD-da: deuL'eo'yo)", ['seuBnida', "(D:L'eo'yo*)", 'neuNda'],
        ["(D:L'eoSSseuBnida*)", "(D:L'eoSS'eo'yo*)", "(D:L'eoSSda*)"])
pattern(17, "ㄷ irregular after a or o (kkaedaD-da: kkaedaL'a'yo)", ['seuBnida', "(D:L'a'yo*)",
        'neuNda'], ["(D:L'aSSseuBnida*)", "(D:L'aSS'eo'yo*)", "(D:L'aSSda*)"])
pattern(18, "ㅅ irregular (jiS-da: ji'eo'yo)", ['seuBnida', "(S:'eo'yo*)", 'neuNda'],
        ["(S:'eoSSseuBnida*)", "(S:'eoSS'eo'yo*)", "(S:'eoSSda*)"])
pattern(19, "ㅅ irregular after a or o (naS-da: na'a'yo)", ['seuBnida', "(S:'a'yo*)", 'neuNda'],
        ["(S:'aSSseuBnida*)", "(S:'aSS'eo'yo*)", "(S:'aSSda*)"])
pattern(20, "stems in oe (doe-da: dwae'yo)", ['Bnida', "(oe:wae'yo+)", 'Nda'],
        ['(oe:waeSSseuBnida+)', "(oe:waeSS'eo'yo+)", '(oe:waeSSda+)'])
pattern(21, "stems in wi (swi-da: swi'eo'yo)", ['Bnida', "'eo'yo", 'Nda'],
        ["'eoSSseuBnida", "'eoSS'eo'yo", "'eoSSda"])
pattern(22, "existence ('iSS-da, 'eoBS-da): the plain present is the infinitive",
        ['seuBnida', "'eo'yo", 'da'], ["'eoSSseuBnida", "'eoSS'eo'yo", "'eoSSda"])

# A word typed without the silent initial ieung ("alda" for 'aLda) gets it back, so its
# forms are Hangul syllables (압니다) rather than loose vowels.
L.groups.append(('[VS]', 'a,e,i,o,u,y,w'))
L.rule("(:')[VS]*", replace=1, comment="alda: 'aLda")
L.rule('*h(ada:a)', resulttype=6, replace=1, comment='hada and its compounds (goNGbuhada)')
L.rule('*[AO](Lda:L)', resulttype=7, replace=1, comment='aLda, saLda, noLda')
L.rule('*(Lda:L)', resulttype=8, replace=1, comment='maNdeuLda, meoLda')
L.rule('h(ada:a)', resulttype=6, replace=1)
L.rule('*eo[FIN](da:)', resulttype=5, replace=1, comment='meoGda: eo is not an o')
L.rule('*[AO][FIN](da:)', resulttype=4, replace=1)
L.rule('*[FIN](da:)', resulttype=5, replace=1)
L.groups.append(('[IN]', "g,kk,n,d,tt,r,m,b,pp,s,ss,',j,jj,ch,k,t,p,h"))
L.rule('*[AO]reu(da:)', resulttype=12, replace=1, comment='moreuda: moLra\'yo')
L.rule('*reu(da:)', resulttype=13, replace=1)
L.rule('*[AO][IN]eu(da:)', resulttype=11, replace=1, comment="mo'euda: mo'a'yo")
L.rule('*eu(da:)', resulttype=10, replace=1, comment="sseuda: sseo'yo")
L.rule('*oe(da:)', resulttype=20, replace=1)
L.rule('*wi(da:)', resulttype=21, replace=1)
L.rule('*a(da:)', resulttype=1, replace=1)
L.rule('*e(da:)', resulttype=1, replace=1, comment="bonaeda, seda: the ending merges (bonae'yo)")
L.rule('*eo(da:)', resulttype=1, replace=1, comment="seoda, kyeoda: se'o'yo is seo'yo")
L.rule('*o(da:)', resulttype=2, replace=1)
L.rule('*u(da:)', resulttype=9, replace=1)
L.rule('*i(da:)', resulttype=3, replace=1)
for num in (14, 15, 16, 17, 18, 19, 10, 11):
    L.rule('*(da:)', resulttype=num, replace=1)  # reached only by listed verbs
L.rule('*(da:)', resulttype=22, replace=1)
VERBS = {
    1: "gada jada sada nada chada tada maNnada 'iL'eonada kkeuTnada bonaeda jinaeda seoda "
       "kyeoda",
    2: "'oda boda na'oda",
    3: "masida gidarida gareuchida daLrida beorida geurida tteoL'eojida 'oLrida naerida "
       "ttaerida",
    4: "baDda jaBda noHda 'aNJda chaJda maGda",
    5: "meoGda 'iLGda 'iBda jeoGda miDda 'uSda ssiSda 'eoDda",
    6: "hada goNGbuhada 'iLhada saraNGhada 'uNdoNGhada 'yorihada jeoNhwahada saeNGgaGhada "
       "sijaGhada 'yeoNseuBhada gyeoLhoNhada 'ihaehada chuGhahada saNchaeGhada maLhada "
       "sa'yoNGhada",
    7: "'aLda saLda noLda paLda",
    8: "maNdeuLda meoLda 'yeoLda 'uLda geoLda",
    9: "juda bae'uda ssa'uda chuda nanuda bakkuda kkuda",
    10: "sseuda kkeuda tteuda",
    11: "mo'euda ttareuda",
    12: "moreuda goreuda 'oreuda jareuda",
    13: "bureuda nureuda heureuda gireuda",
    14: "nuBda guBda",
    15: "doBda",
    16: "deuDda geoDda muDda siDda",
    17: "kkaedaDda",
    18: "jiSda buSda jeoSda",
    19: "naSda",
    20: "doeda",
    21: "swida ttwida",
    22: "'iSSda 'eoBSda",
}
for t, ws in VERBS.items():
    for w in ws.split():
        L.item(w, t)

INITIAL = [('g', '1100'), ('kk', '1101'), ('n', '1102'), ('d', '1103'), ('tt', '1104'),
           ('r', '1105'), ('m', '1106'), ('b', '1107'), ('pp', '1108'), ('s', '1109'),
           ('ss', '110A'), ("'", '110B'), ('j', '110C'), ('jj', '110D'), ('ch', '110E'),
           ('k', '110F'), ('t', '1110'), ('p', '1111'), ('h', '1112')]
VOWEL = [('a', '1161'), ('ae', '1162'), ('ya', '1163'), ('yae', '1164'), ('eo', '1165'),
         ('e', '1166'), ('yeo', '1167'), ('ye', '1168'), ('o', '1169'), ('wa', '116A'),
         ('wae', '116B'), ('oe', '116C'), ('yo', '116D'), ('u', '116E'), ('wo', '116F'),
         ('we', '1170'), ('wi', '1171'), ('yu', '1172'), ('eu', '1173'), ('ui', '1174'),
         ('i', '1175')]
FINAL = [('G', '11A8'), ('KK', '11A9'), ('N', '11AB'), ('D', '11AE'), ('L', '11AF'),
         ('LG', '11B0'), ('LM', '11B1'), ('M', '11B7'), ('B', '11B8'), ('S', '11BA'),
         ('SS', '11BB'), ('NG', '11BC'), ('J', '11BD'), ('CH', '11BE'), ('K', '11BF'),
         ('T', '11C0'), ('P', '11C1'), ('H', '11C2'), ('GS', '11AA'), ('NJ', '11AC'),
         ('NH', '11AD'), ('LB', '11B2'), ('LS', '11B3'), ('LT', '11B4'), ('LP', '11B5'),
         ('LH', '11B6'), ('BS', '11B9')]
L.ime = ('hangul', [(s, v, True) for s, v in INITIAL + VOWEL + FINAL])

# A word typed in Hangul is found as well: every syllable becomes its transcription before
# lookup (알다 -> 'aLda). The syllables are composed as initial * 588 + vowel * 28 + final.
INIT_T = [src for src, _ in INITIAL]
VOW_T = [src for src, _ in VOWEL]
FIN_T = [''] + ['G', 'KK', 'GS', 'N', 'NJ', 'NH', 'D', 'L', 'LG', 'LM', 'LB', 'LS', 'LT', 'LP',
                'LH', 'M', 'B', 'BS', 'S', 'SS', 'NG', 'J', 'CH', 'K', 'T', 'P', 'H']
assert len(INIT_T) == 19 and len(VOW_T) == 21 and len(FIN_T) == 28
L.preprocess = [(chr(0xAC00 + (i * 21 + v) * 28 + f), INIT_T[i] + VOW_T[v] + FIN_T[f])
                for i in range(19) for v in range(21) for f in range(28)]
# Romanised input in lower case (gongbuhada, meokda, ilhada): a consonant between a vowel and
# another consonant closes the syllable, so it is written as a final (goNGbuhada, meoGda).
FINALS = [('ng', 'NG'), ('n', 'N'), ('l', 'L'), ('m', 'M'), ('k', 'G'), ('p', 'B'), ('t', 'D')]
L.preprocess += [(v + c + nxt, v + C + nxt) for c, C in FINALS for v in 'aeiou'
                 for nxt in 'gkndtrmbpsjch']

if __name__ == '__main__':
    sys.stdout.write(L.xml())
