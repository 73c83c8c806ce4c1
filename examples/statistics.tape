DANE:
 3
 1
 2
œrednia =  2
DANE:
 1
 2
 3
Mediana =  2
